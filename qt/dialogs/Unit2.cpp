// SPDX-License-Identifier: MIT
// The About box: the product's name and version over the disabled main window.
#include "dialogs/Unit2.h"

#include <QCloseEvent>

#include "dialogs/TitleBar.h"
#include "pictures/Pictures.h"
#include "program/ErrorGuard.h"
#include "widgets/DialogSupport.h"
#include "window/HelpAbout.h"

namespace stackle {
namespace {

// The label gets the size of its text here, since no layout places it; `parent` owns it and `x`,
// `y` count from the parent's corner.
QLabel* TextLabel(QWidget* parent, int x, int y, const QString& text, const QFont& font, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLabel* IconImage(QWidget* parent, int x, int y) {
  auto* image = new QLabel(parent);
  image->setPixmap(QPixmap(pictures::icon(32)));
  image->setGeometry(x, y, 32, 32);
  return image;
}

}  // namespace

TAboutBox::TAboutBox(const Seam& s, Forms& forms) : s_(s), forms_(forms) {
  setWindowTitle(QStringLiteral("About"));
  setFont(StackleFont());
  PlaceOnScreen(this, {298, 213});
  SetTitleBar(*this, TitleButtons::Close);

  QPalette face = palette();
  face.setColor(QPalette::Window, kFaceColour);
  face.setColor(QPalette::Button, kFaceColour);
  setPalette(face);

  // The pictures and texts below are children of this panel, so it has to be made first. It ends
  // at x = 8 + 281 = 289, leaving 9 of the box's 298 pixels at the right.
  Panel1 = new BevelPanel(this, QRect(8, 8, 281, 161), {kFaceColour, BevelStyle::Lowered, BevelStyle::Raised, 1});
  ProgramIcon = IconImage(Panel1, 8, 9);
  Image1 = IconImage(Panel1, 240, 8);
  Image2 = IconImage(Panel1, 240, 120);
  Image3 = IconImage(Panel1, 8, 120);
  ProductName = TextLabel(Panel1, 98, 8, QStringLiteral("Stackle"), StackleFont(24), Qt::blue);
  Version = TextLabel(Panel1, 114, 40, QStringLiteral("Version " STACKLE_VERSION), StackleFont(), Qt::black);
  Label1 = TextLabel(Panel1, 107, 63, QStringLiteral("Freeware"), StackleFont(16), Qt::red);
  Label2 = TextLabel(Panel1, 86, 96, QStringLiteral("Stack them, clear them!"), StackleFont(), Qt::black);
  Comments = TextLabel(Panel1, 92, 120, QStringLiteral("For Windows 95/NT"), StackleFont(), Qt::black);
  // TextLabel has already sized the label to its unwrapped text, and turning wrapping on does not
  // resize it.
  Comments->setWordWrap(true);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setGeometry(110, 179, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

void TAboutBox::OKButtonClick() {
  // The `stackle::` is needed: inside the class the plain name finds this method, which takes no
  // arguments, and not the free function.
  Guarded([this] { stackle::OKButtonClick(s_, forms_); });
}

// Escape arrives here. QDialog's own reject() is not called, so the box ends the same way as with
// the button.
void TAboutBox::reject() { OKButtonClick(); }

void TAboutBox::closeEvent(QCloseEvent* event) {
  // Hidden, never destroyed: the same box opens again next time.
  event->ignore();
  // An ignored close event leaves the box showing, so closing it is up to this call.
  OKButtonClick();
}

}  // namespace stackle
