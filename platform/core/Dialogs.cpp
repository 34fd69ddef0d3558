/*
 * Routes every box through Ask, which hands it to the installed responder if one is set, else to
 * the presenter, else to a fallback that writes it to standard error. MessageBox, InputBox,
 * OpenFile and SaveFile each fill a BoxRequest and read back only the answer fields their kind
 * uses. The shared state is kept in function-local statics: the responder and presenter pointers,
 * the open-box count and the title. Ask holds an Open guard for its whole call, so AnyOpen is true
 * while any answerer runs.
 */
#include "platform/core/Dialogs.h"

#include <QByteArray>

#include <cstdio>
#include <utility>

namespace {

// Where no widget layer shows boxes: each box is one line on standard
// error, answered as a box closed without a choice.
class StandardErrorBoxes : public BoxResponder {
public:
    BoxAnswer Box(const BoxRequest& r) override {
        const QByteArray line = ToQString(r.caption + ": " + r.text + "\n").toLocal8Bit();
        std::fputs(line.constData(), stderr);
        // Input and file boxes cannot be answered on standard error, so they come back cancelled;
        // InputBox then returns its default and the file dialogs an empty path.
        if (r.kind != BoxRequest::Kind::Message && r.kind != BoxRequest::Kind::Confirmation)
            return {mrCancel, {}};
        // A message or confirmation box answers as closed without a choice: an Ok box gives mrOk,
        // a YesNo box gives mrNo, and the others give mrCancel.
        switch (r.buttons) {
        case BoxButtons::Ok:
            return {mrOk, {}};
        case BoxButtons::YesNo:
            return {mrNo, {}};
        case BoxButtons::OkCancel:
        case BoxButtons::YesNoCancel:
            break;
        }
        return {mrCancel, {}};
    }
};

// A function-local static starts as null before its first use, even when that use comes from
// another file's static initialisation.
BoxResponder*& CurrentResponder() {
    static BoxResponder* responder = nullptr;
    return responder;
}

BoxResponder*& CurrentPresenter() {
    static BoxResponder* presenter = nullptr;
    return presenter;
}

int& OpenCount() {
    static int count = 0;
    return count;
}

AnsiString& Title() {
    static AnsiString title;
    return title;
}

}  // namespace

BoxAnswer Dialogs::Ask(const BoxRequest& request) {
    // The guard's destructor lowers the count on return or when the answerer throws.
    const Open open;
    if (BoxResponder* responder = CurrentResponder())
        return responder->Box(request);
    if (BoxResponder* presenter = CurrentPresenter())
        return presenter->Box(request);
    static StandardErrorBoxes standardError;
    return standardError.Box(request);
}

int Dialogs::MessageBox(const AnsiString& text, const AnsiString& caption, BoxButtons buttons,
                        BoxIcon icon, bool owned) {
    BoxRequest r;
    r.kind = BoxRequest::Kind::Message;
    r.caption = caption;
    r.text = text;
    r.buttons = buttons;
    r.icon = icon;
    r.owned = owned;
    return Ask(r).result;
}

AnsiString Dialogs::InputBox(const AnsiString& caption, const AnsiString& prompt,
                             const AnsiString& defaultValue) {
    BoxRequest r;
    r.kind = BoxRequest::Kind::Input;
    r.caption = caption;
    r.text = prompt;
    r.buttons = BoxButtons::OkCancel;
    r.defaultValue = defaultValue;
    BoxAnswer a = Ask(r);
    return a.result == mrOk ? a.text : defaultValue;
}

QString Dialogs::OpenFile(const AnsiString& caption, const std::vector<AnsiString>& filters,
                          const QString& folder) {
    BoxRequest r;
    r.kind = BoxRequest::Kind::OpenFile;
    r.caption = caption;
    // The filters are joined with ";;" and nothing before the first, so {"A (*.a)", "B (*.b)"}
    // becomes "A (*.a);;B (*.b)".
    for (const auto& f : filters)
        r.text += (r.text.empty() ? "" : ";;") + f;
    r.buttons = BoxButtons::OkCancel;
    r.path = folder;
    const BoxAnswer a = Ask(r);
    return a.result == mrOk ? a.path : QString();
}

QString Dialogs::SaveFile(const AnsiString& caption, const QString& suggested,
                          const AnsiString& filter) {
    BoxRequest r;
    r.kind = BoxRequest::Kind::SaveFile;
    r.caption = caption;
    r.text = filter;
    r.buttons = BoxButtons::OkCancel;
    r.path = suggested;
    const BoxAnswer a = Ask(r);
    return a.result == mrOk ? a.path : QString();
}

Dialogs::Open::Open() {
    ++OpenCount();
}

Dialogs::Open::~Open() {
    --OpenCount();
}

bool Dialogs::AnyOpen() {
    return OpenCount() > 0;
}

void Dialogs::SetApplicationTitle(const AnsiString& title) {
    Title() = title;
}

AnsiString Dialogs::ApplicationTitle() {
    return Title();
}

void Dialogs::SetResponder(BoxResponder* responder) {
    CurrentResponder() = responder;
}

void Dialogs::ResetResponder() {
    CurrentResponder() = nullptr;
}

BoxResponder* Dialogs::Responder() {
    return CurrentResponder();
}

BoxResponder* Dialogs::SetPresenter(BoxResponder* presenter) {
    // Returns the presenter it replaces, so the caller can put it back later.
    return std::exchange(CurrentPresenter(), presenter);
}

void ShowException(const std::exception& e) {
    // The exception goes through MessageBox, so an installed responder answers it like any other
    // box.
    Dialogs::MessageBox(e.what(), Dialogs::ApplicationTitle(), BoxButtons::Ok, BoxIcon::Error);
}
