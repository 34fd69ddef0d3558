// Edits that feed a text field of a record: at most the field's size less
// one characters (the field keeps its terminator), and only characters that
// the record files' code page can hold. A character the code page cannot
// hold is refused where it is typed, pasted or dropped, and a hint under the
// box says which were not taken.
#pragma once

#include "platform/core/AnsiString.h"

class QLineEdit;
class QComboBox;
class QString;
class QWidget;

void LimitToRecordField(QLineEdit* edit, int fieldSize);
// For an editable combo box, its line edit.
void LimitToRecordField(QComboBox* combo, int fieldSize);

// Puts a text read from a record into a box. The limit is for typing: a
// stored text longer than it (written by another program) is shown whole,
// so that it goes back byte for byte when the box is left alone, and the box
// then takes up to that many characters. A shorter text puts the limit back.
void ShowFieldText(QLineEdit* edit, const AnsiString& text);
void ShowFieldText(QComboBox* combo, const AnsiString& text);

// Tells the user that the characters of `typed` that the code page cannot
// hold were not taken: a hint under the box names them, until the box loses
// the focus or a few seconds have passed. Nothing when all of them fit.
void TellRefusedCharacters(QWidget* box, const QString& typed);
// The object name of that hint, a child of its box.
inline constexpr const char* RefusedCharactersHint = "refusedCharactersHint";
