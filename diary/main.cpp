// miravel, the diary: one per working folder; shows the splash, reads the
// one command-line switch, creates the long-lived forms and runs the message
// loop.
#include "calendar/Projglob.h"
#include "diary/CommandLine.h"
#include "diary/MainForm.h"
#include "diary/OneDiaryPerFolder.h"
#include "diary/Splash.h"
#include "diary/StartupForms.h"
#include "platform/core/WorkingFolder.h"
#include "platform/widgets/Application.h"
#include "resources/Bitmaps.h"

#include <QTimer>

#include <exception>
#include <memory>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    SettleWorkingFolder();  // installed: the user's data folder
    // Keyed by the working folder: claimed once that folder is settled.
    const std::unique_ptr<SingleInstance> folder = ClaimWorkingFolder();
    if (!folder)
        return 0;
    try {
        QApplication::setWindowIcon(LoadIcon("MIRAVEL_ICON"));

        frmSplash = new TfrmSplash(nullptr);
        frmSplash->show();
        frmSplash->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        if (IsGeneralModeSwitch(Application->CommandLine()))
            generalMode = 1;
        Application->SetTitle("Miravel 4.3");

        CreateStartupForms(*Application);
        BringMainWindowToFrontOnKnock(*folder);

        // Once the main window is on screen the splash goes back on top of it,
        // also where no window manager keeps it there. A box that the main
        // window's first activation opened (a missing data file) stays above.
        QTimer::singleShot(0, frmSplash, [] {
            frmSplash->raise();
            if (QWidget* box = QApplication::activeModalWidget())
                box->raise();
        });
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    // The start-up timer frees the splash; a program closed before it fired
    // frees it here.
    delete frmSplash;
    frmSplash = nullptr;
    return 0;
}
