#include "platform/widgets/CodePageMemo.h"
#include "platform/widgets/Elide.h"
#include "platform/widgets/FieldEdit.h"
#include "platform/widgets/TextRows.h"
#include "tests/support/Keyboard.h"
#include "tests/support/LongText.h"
#include "tests/support/ToolTip.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<AnsiString>;

// ---- lines too long to be laid out at once

TEST(TextRows, OnlyALineLongerThanTheLimitIsLong) {
    const QString limit(TextRows::LongLine, u'x');
    EXPECT_FALSE(TextRows::HasLongLine({"short", limit}));
    EXPECT_TRUE(TextRows::HasLongLine({"short", limit + u'x'}));
    EXPECT_EQ(TextRows::InRows({"one", limit, "three"}), "one\n" + limit + "\nthree");
}

// A long line is cut into rows of at most RowLength characters, after a
// blank in a row's second half where there is one; the rows hold the line
// whole and in order.
TEST(TextRows, ALongLineIsCutIntoRowsThatKeepItsWords) {
    const QString words = QString::fromStdString(OneLineOfWords(TextRows::LongLine + 5000));
    const QString solid(TextRows::LongLine + 1, u'x');
    // A blank only in the first half of each row: no row ends there.
    QString early;
    while (early.size() <= TextRows::LongLine)
        early += QString(10, u'a') + u' ' + QString(TextRows::RowLength - 11, u'b');
    for (const QString& line : {words, solid, early}) {
        const QStringList rows = TextRows::InRows({"before", line, "after"}).split(u'\n');
        ASSERT_GE(rows.size(), 4);
        EXPECT_EQ(rows.first(), "before");
        EXPECT_EQ(rows.last(), "after");
        const QStringList middle = rows.mid(1, rows.size() - 2);
        EXPECT_EQ(middle.join(QString()), line);
        for (qsizetype i = 0; i < middle.size(); ++i) {
            EXPECT_LE(middle[i].size(), TextRows::RowLength) << i;
            if (i + 1 < middle.size() && line == words) {
                EXPECT_TRUE(middle[i].endsWith(u' ')) << i;
                EXPECT_GT(middle[i].size(), TextRows::RowLength / 2) << i;
            }
            if (i + 1 < middle.size() && line != words) {
                EXPECT_EQ(middle[i].size(), TextRows::RowLength) << i;
            }
        }
    }
}

// ---- the memo of a file in the code page

TEST(CodePageMemo, LinesAreCountedAsTheClassLibraryCountsThem) {
    CodePageMemo memo;
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},  // a last line break opens no further line
        {"one\n\n", {"one", ""}},
        {"one\ntwo", {"one", "two"}},
        {"a\xC2\xA0"
         "b",
         {"a\xA0"
          "b"}},  // a non-breaking space stays one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        memo.setPlainText(QString::fromUtf8(c.text));
        EXPECT_EQ(memo.Lines(), c.lines);
    }
    memo.SetLines({"first", "",
                   "Montr\xE9"
                   "al"});
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("first\n\nMontr\xC3\xA9"
                                                    "al"));
    EXPECT_EQ(memo.Lines(), (Lines{"first", "",
                                   "Montr\xE9"
                                   "al"}));
}

// Lines too long to be laid out are shown in rows and read back as they
// were set; the memo is read only meanwhile, and its own state comes back
// when other text is put in.
TEST(CodePageMemo, ALongLineShowsInRowsAndReadsBackWhole) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        CodePageMemo memo;
        memo.setReadOnly(readOnly);
        const Lines lines = {"head", OneLineOfWords(TextRows::LongLine * 3), "tail"};
        memo.SetLines(lines);
        EXPECT_LE(LongestParagraph(memo), TextRows::RowLength + 1);
        EXPECT_TRUE(memo.isReadOnly());
        EXPECT_EQ(memo.Lines(), lines);

        memo.SetLines({"short"});
        EXPECT_EQ(memo.isReadOnly(), readOnly);
        EXPECT_EQ(memo.Lines(), Lines{"short"});

        memo.SetLines(lines);
        memo.setPlainText("typed over");
        EXPECT_EQ(memo.isReadOnly(), readOnly);
        EXPECT_EQ(memo.Lines(), Lines{"typed over"});
    }
}

// What the file could not hold never gets in: typed keys, an input
// method's commit, a paste (a drop takes the same way in).
TEST(CodePageMemo, TakesOnlyWhatTheCodePageHolds) {
    CodePageMemo memo;
    memo.show();
    // Each character as a keyboard of its own language sends it.
    for (const QChar c : QString::fromUtf8("Z\xC3\xBCrich \xC5\x81\xC3\xB3\x64\xC5\xBA")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&memo, &press);
    }
    EXPECT_EQ(memo.Lines(), Lines{"Z\xFCrich \xF3"
                                  "d"});

    memo.clear();
    QInputMethodEvent refused(QString(), {});
    refused.setCommitString(QString::fromUtf8("\xCE\x91"));
    QApplication::sendEvent(&memo, &refused);
    QInputMethodEvent taken(QString(), {});
    taken.setCommitString(QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    QApplication::sendEvent(&memo, &taken);
    EXPECT_EQ(memo.Lines(), Lines{"\xE9t\xE9"});

    // A paste of text the file cannot hold is refused whole.
    memo.clear();
    QApplication::clipboard()->setText(
        QString::fromUtf8("\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"));
    memo.paste();
    EXPECT_EQ(memo.Lines(), Lines{});
    QApplication::clipboard()->setText(QString::fromUtf8("Caf\xC3\xA9"));
    memo.paste();
    EXPECT_EQ(memo.Lines(), Lines{"Caf\xE9"});
    QApplication::clipboard()->clear();
}

// ---- texts cut at a box's edge

TEST(Elide, ATextThatFitsStaysAndACutOneEndsInAnEllipsis) {
    const QFont font;
    const QFontMetrics metrics(font);
    const QString text = "Karachi, Pakistan";
    const int whole = metrics.horizontalAdvance(text);
    EXPECT_EQ(ElidedText(font, text, whole), text);
    for (const int width : {whole - 1, whole / 2, 0, -5}) {
        SCOPED_TRACE(width);
        const QString cut = ElidedText(font, text, width);
        EXPECT_NE(cut, text);
        EXPECT_LE(metrics.horizontalAdvance(cut), std::max(0, width));
        if (!cut.isEmpty()) {
            EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
        }
    }
}

// A label cut at its edge shows its whole text as its tooltip; one that
// fits, or one with a tooltip of the form's own, keeps its own.
TEST(Elide, ACutLabelShowsItsWholeTextAsTooltip) {
    const QString text = "New York City, United States of America";
    const struct {
        int width;
        const char* ownTip;
        QString shown;
    } cases[] = {
        {40, "", text},
        {40, "The default place", "The default place"},
        {2000, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QLabel label(text);
        label.setToolTip(c.ownTip);
        ElideWithToolTip(&label);
        label.resize(c.width, 20);
        label.show();
        EXPECT_EQ(ToolTipAt(&label, QPoint(5, 5)), c.shown);
        EXPECT_EQ(label.text(), text);  // the label keeps its whole text
    }
}

// A cut label looks as a label showing the cut text would: in its place by
// its alignment, and disabled where the label is.
TEST(Elide, ACutLabelLooksAsTheLabelOfTheCutText) {
    const QString text = "New York City, United States of America";
    const struct {
        const char* what;
        Qt::Alignment alignment;
        bool enabled;
    } cases[] = {
        {"left-aligned", Qt::AlignLeft, true},
        {"right-aligned", Qt::AlignRight, true},
        {"centred", Qt::AlignHCenter, true},
        {"disabled", Qt::AlignLeft, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLabel elided(text), plain;
        ElideWithToolTip(&elided);
        for (QLabel* label : {&elided, &plain}) {
            label->setAlignment(c.alignment | Qt::AlignVCenter);
            label->setEnabled(c.enabled);
            label->resize(100, 20);
            label->show();
        }
        plain.setText(ElidedText(plain.font(), text, plain.contentsRect().width()));
        ASSERT_NE(plain.text(), text);
        EXPECT_EQ(elided.grab().toImage(), plain.grab().toImage());
    }
}

// A label that is not one line of plain text lays itself out: a word-wrapped
// caption goes on in rows, rich text and a text of several lines keep their
// form, a framed label its frame. None is squeezed into one line that ends
// in an ellipsis, nor given its text as a tooltip.
TEST(Elide, OnlyALineOfPlainTextIsCut) {
    const QString words = "New York City, United States of America";
    const struct {
        const char* what;
        QString text;
        bool wordWrap;
        int frame;
    } cases[] = {
        {"word-wrapped", words, true, QFrame::NoFrame},
        {"rich text", "<b>New York City</b>, United States of America", false, QFrame::NoFrame},
        {"several lines", "New York City,\nUnited States of America", false, QFrame::NoFrame},
        {"framed", words, false, QFrame::Box},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLabel plain(c.text), elided(c.text);
        for (QLabel* label : {&plain, &elided}) {
            label->setWordWrap(c.wordWrap);
            label->setFrameStyle(c.frame);
            label->resize(80, 60);
            label->show();
        }
        ElideWithToolTip(&elided);
        EXPECT_EQ(elided.grab().toImage(), plain.grab().toImage());
        EXPECT_EQ(ToolTipAt(&elided, QPoint(5, 5)), "");
    }
}

// A caption that its box cannot hold takes the room beside it that the
// parent gives and no sibling takes, on the side its alignment leaves free;
// a sibling the label already overlaps (a bevel line under it) or one in
// another row stands apart.
TEST(Elide, ACutCaptionGrowsIntoTheFreeRoomBesideIt) {
    const QString text = "Anniversary Date:";
    const int needed = QFontMetrics(QFont()).horizontalAdvance(text);
    const QRect box(100, 10, needed - 20, 16);  // 20 pixels short
    const QRect bevelUnder(100, 20, 200, 2), otherRow(box.right() + 3, 40, 50, 16);
    const struct {
        const char* what;
        Qt::Alignment alignment;
        QRect label;
        std::vector<QRect> siblings;
        QRect grown;
    } cases[] = {
        {"free room", Qt::AlignLeft, box, {bevelUnder, otherRow}, box.adjusted(0, 0, 20, 0)},
        {"a sibling 8 pixels away",
         Qt::AlignLeft,
         box,
         {QRect(box.right() + 9, 10, 50, 16)},
         box.adjusted(0, 0, 8, 0)},
        {"right-aligned", Qt::AlignRight, box, {QRect(90, 12, 5, 10)}, box.adjusted(-5, 0, 0, 0)},
        {"centred", Qt::AlignHCenter, box, {}, box.adjusted(-10, 0, 10, 0)},
        {"at the parent's edge",
         Qt::AlignLeft,
         box.translated(395 - box.right(), 0),
         {},
         box.translated(395 - box.right(), 0).adjusted(0, 0, 4, 0)},
        {"a text that fits",
         Qt::AlignLeft,
         box.adjusted(0, 0, 20, 0),
         {},
         box.adjusted(0, 0, 20, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        parent.resize(400, 100);
        auto* label = new QLabel(text, &parent);
        label->setAlignment(c.alignment | Qt::AlignVCenter);
        label->setGeometry(c.label);
        for (const QRect& r : c.siblings)
            (new QWidget(&parent))->setGeometry(r);
        GrowIntoFreeRoom(label);
        EXPECT_EQ(label->geometry(), c.grown);
    }

    // A label that a layout places stays as the layout makes it.
    QWidget laidOut;
    auto* layout = new QHBoxLayout(&laidOut);
    auto* label = new QLabel(text);
    layout->addWidget(label);
    label->setGeometry(box);
    GrowIntoFreeRoom(label);
    EXPECT_EQ(label->geometry(), box);
}

TEST(Elide, ACutListItemShowsItsWholeTextAsTooltip) {
    QListWidget list;
    ElideWithToolTip(&list);
    const QString longName = "Pago Pago, American Samoa, in the South Pacific Ocean";
    list.addItems({"Aden", longName});
    list.resize(80, 100);
    list.show();
    QApplication::processEvents();
    auto centre = [&](int row) { return list.visualItemRect(list.item(row)).center(); };
    EXPECT_EQ(ToolTipAt(list.viewport(), centre(0)), "");
    EXPECT_EQ(ToolTipAt(list.viewport(), centre(1)), longName);
    EXPECT_LE(list.visualItemRect(list.item(1)).width(), list.viewport()->width());
}

// ---- edits of a record's text field

TEST(FieldEdit, AStoredTextLongerThanTheLimitShowsWholeAndGoesBackAlike) {
    QLineEdit edit;
    LimitToRecordField(&edit, 8);
    EXPECT_EQ(edit.maxLength(), 7);
    ShowFieldText(&edit, "written by the other program");
    EXPECT_EQ(edit.text(), "written by the other program");
    EXPECT_EQ(edit.maxLength(), 28);
    ShowFieldText(&edit, "short");
    EXPECT_EQ(edit.text(), "short");
    EXPECT_EQ(edit.maxLength(), 7);
    ShowFieldText(&edit, "Montr\xE9"
                         "al");
    EXPECT_EQ(edit.text(), QString::fromUtf8("Montr\xC3\xA9"
                                             "al"));

    // A box without a record field keeps the limit it has.
    QLineEdit free;
    free.setMaxLength(3);
    ShowFieldText(&free, "longer");
    EXPECT_EQ(free.maxLength(), 3);

    // A field of one byte holds its terminator alone.
    QLineEdit none;
    LimitToRecordField(&none, 1);
    EXPECT_EQ(none.maxLength(), 0);
}

TEST(FieldEdit, ComboBoxesTakeTheLimitOfTheirEdit) {
    QComboBox editable;
    editable.setEditable(true);
    LimitToRecordField(&editable, 31);
    EXPECT_EQ(editable.lineEdit()->maxLength(), 30);
    QString greek = QString::fromUtf8("\xCE\x91");
    int pos = 0;
    EXPECT_EQ(editable.lineEdit()->validator()->validate(greek, pos), QValidator::Invalid);
    ShowFieldText(&editable, AnsiString(40, 'n'));
    EXPECT_EQ(editable.currentText(), QString(40, u'n'));
    EXPECT_EQ(editable.lineEdit()->maxLength(), 40);
}

// ---- characters the code page cannot hold

// The hint under a box, as the user sees it: empty when none shows.
QString HintOf(const QWidget* box) {
    const auto* hint = box->findChild<QLabel*>(RefusedCharactersHint);
    return hint && hint->isVisible() ? hint->text() : QString();
}

// However a character the code page cannot hold comes in, into a record
// field's edit or a memo, it is refused and named in a hint under the box;
// what the box takes stays as it was. A character that fits shows no hint.
TEST(CodePageHint, RefusedCharactersAreNamedUnderTheBox) {
    const QString turkish = QString::fromUtf8("\xC5\x9E"
                                              "anl\xC4\xB1"
                                              "urfa");  // Şanlıurfa
    const QString sCedilla = turkish.left(1), dotlessI = turkish.mid(4, 1);
    const auto commit = [](QWidget* box, const QString& text) {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    };
    const auto paste = [](QWidget* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->paste();
        else
            static_cast<CodePageMemo*>(box)->paste();
    };
    const struct {
        const char* way;
        std::function<void(QWidget*, const QString&)> enter;
        QString entered;
        QString named;
    } cases[] = {
        {"typed", TypeText, sCedilla, sCedilla},
        {"an input method's commit", commit, dotlessI, dotlessI},
        {"pasted", paste, turkish, sCedilla + u' ' + dotlessI},
        {"an emoji", TypeText, QString::fromUtf8("\xF0\x9F\x99\x82"),
         QString::fromUtf8("\xF0\x9F\x99\x82")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        QLineEdit edit("Ankara");
        LimitToRecordField(&edit, 48);
        CodePageMemo memo;
        memo.setPlainText("Ankara");
        for (QWidget* box : std::initializer_list<QWidget*>{&edit, &memo}) {
            SCOPED_TRACE(box->metaObject()->className());
            box->show();
            c.enter(box, c.entered);
            const QString hint = HintOf(box);
            EXPECT_TRUE(hint.startsWith(c.named + u' ')) << hint.toStdString();
            EXPECT_TRUE(hint.contains("cannot be stored")) << hint.toStdString();
            EXPECT_EQ(edit.text(), "Ankara");
            EXPECT_EQ(memo.Lines(), Lines{"Ankara"});
        }
    }
    QApplication::clipboard()->clear();

    QLineEdit edit;
    LimitToRecordField(&edit, 48);
    edit.show();
    TypeText(&edit, QString::fromUtf8("\xC3\xA9"));  // é fits
    EXPECT_EQ(HintOf(&edit), "");
    EXPECT_EQ(edit.text(), QString::fromUtf8("\xC3\xA9"));
}

}  // namespace
