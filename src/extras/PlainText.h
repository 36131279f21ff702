#pragma once

#include <QString>

// Outside text (window titles, app names) shown as it is: never read as markup or as a button's mnemonic.
namespace PlainText {

// A tool tip that shows the text literally: Qt reads a tool tip that looks like markup as rich text, so such a
// text is escaped into rich text of the same characters.
QString toolTip(const QString& text);
// A button's text with each "&" doubled, so that none becomes a mnemonic.
QString buttonText(const QString& text);

} // namespace PlainText
