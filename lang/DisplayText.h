#pragma once

#include <QString>

class QWidget;

namespace lang {

// Many stored texts end in a line end (CR LF, a lone CR or a lone LF). A one-line caption
// cannot show it: a button or menu entry would draw a stray symbol or grow an empty line. This
// is the text as a control shows it: trailing line ends removed, everything else (trailing
// blanks included) kept.
QString DisplayText(const QString& stored);

// Puts a stored text on a control as its caption: the control shows DisplayText(stored) and
// keeps the stored text, so that Caption() can give it back whole. Labels, buttons, check and
// option boxes, group frames and any widget with a writable "text" property other than a text
// box are captioned; other widgets are left alone and false is returned.
bool SetCaption(QWidget* control, const QString& stored);

// The control's caption as stored, line ends included, as long as the control still shows the
// text that SetCaption put there; once code has put another text on the control, that text.
// The text export builds its field titles from this.
QString Caption(const QWidget* control);

} // namespace lang
