#pragma once

#include <QString>

// Shows the modal error box over the active window and returns when it is closed: the
// caption, the critical icon, the text and one OK button. A text that the standard
// message box shows within the screen's available area gets exactly that box; a
// longer one gets a box of the same parts whose text wraps and scrolls inside it, so
// that the box never outgrows the screen and OK stays in view. In either, Ctrl+C
// copies the caption, the whole text and the button as Windows boxes do.
void ShowErrorBox(const QString& caption, const QString& text);
