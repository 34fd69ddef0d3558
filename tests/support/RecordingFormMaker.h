// Stands in for the application object where a test makes the program's
// long-lived forms: each CreateForm makes the form into its global as the
// application does, and the maker records the forms' class names in the
// order they were made. The forms go with the maker, newest first, each
// global taken back before its form goes.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingFormMaker {
public:
    RecordingFormMaker() = default;
    RecordingFormMaker(const RecordingFormMaker&) = delete;
    RecordingFormMaker& operator=(const RecordingFormMaker&) = delete;
    ~RecordingFormMaker() {
        while (!forms_.empty()) {
            forms_.back().forget();
            forms_.pop_back();
        }
    }

    template <class F> void CreateForm(F*& form) {
        form = new F(nullptr);
        made.emplace_back(form->metaObject()->className());
        forms_.push_back({std::unique_ptr<QWidget>(form), [&form, made = form] {
                              if (form == made)
                                  form = nullptr;
                          }});
    }

    std::vector<std::string> made;  // class names, in order

private:
    struct Made {
        std::unique_ptr<QWidget> form;
        std::function<void()> forget;  // takes the global back
    };
    std::vector<Made> forms_;
};
