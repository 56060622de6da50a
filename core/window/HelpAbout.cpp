// SPDX-License-Identifier: MIT
// The Help menu's commands: the help window and the About box.
#include "window/HelpAbout.h"

namespace stackle {

void HowtoPlay1Click(const GameState& g, Forms& forms) { forms.ShowHelpContents(g.HelpFile); }

void About1Click(const Seam& s, Forms& forms) {
  s.Window.SetInputEnabled(false);
  forms.Show(FormId::AboutBox);
}

void OKButtonClick(const Seam& s, Forms& forms) {
  s.Window.SetInputEnabled(true);
  s.Window.Repaint();
  forms.Hide(FormId::AboutBox);
}

}  // namespace stackle
