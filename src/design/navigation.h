// Moving over the design: scrolling the view over the page, going to another (or a new) page,
// and clearing the page. None of them saves anything: a page left unsaved is lost.
#pragma once

namespace vellomir {

struct App;

void ScrollCommand(App& app);
void PageCommand(App& app);
void ClearCommand(App& app);

}  // namespace vellomir
