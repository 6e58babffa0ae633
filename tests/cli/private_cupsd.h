// A CUPS scheduler of the test's own: cupsd with its configuration, spool, logs and socket in
// a temporary folder, and a cups-pdf queue whose PDFs land there too. cups-pdf reads its
// settings only from /etc/cups, so the scheduler runs in a mount namespace of its own where a
// private folder stands in for /etc/cups; nothing of the system's print setup is read,
// changed or talked to. CUPS_SERVER is set to the private socket for this process.
//
// The scheduler refuses to run jobs as root, so it runs them as lp (the tests run as root).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vellomir::testing {

class PrivateCupsd {
 public:
  explicit PrivateCupsd(const std::filesystem::path& folder);
  ~PrivateCupsd() { Stop(); }
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // Empty when the scheduler runs; else why it cannot, for the test's skip message.
  const std::string& Unavailable() const { return unavailable_; }

  // A PDF queue (cups-pdf) that accepts jobs; false if lpadmin failed.
  bool AddPdfQueue(const std::string& name);
  bool RejectJobs(const std::string& queue);
  // Waits until the scheduler has no job left to do; false if it still has after a minute.
  bool AwaitIdle();
  // The PDFs the queues wrote, oldest first.
  std::vector<std::filesystem::path> Pdfs() const;
  void Stop();

 private:
  bool Run(const std::string& command) const;

  std::filesystem::path folder_;
  std::string socket_;
  pid_t scheduler_ = -1;
  std::string unavailable_;
};

}  // namespace vellomir::testing
