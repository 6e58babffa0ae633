// The options screen: the load page extension, the shape input format, the ruler reading and
// the I/O transfer path (the current drive and directory), changed for the rest of the run.
#pragma once

namespace vellomir {

struct App;

void OptionsCommand(App& app);

}  // namespace vellomir
