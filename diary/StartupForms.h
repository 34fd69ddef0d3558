// The diary's long-lived forms, made as the program starts, each into its
// global and owned by the application: the main window first (it becomes the
// main window), then, in their order, the forms that only a user's command or
// the start-up timer opens. Those follow the main window's first paint, in
// that very turn, so that the window shows without waiting for them; a key,
// a click or a timer's tick that comes before the paint has them made first.
#pragma once

#include "calendar/widgets/PickDate.h"
#include "diary/About.h"
#include "diary/MainForm.h"
#include "diary/calendar/calEvent.h"
#include "diary/contacts/NContact.h"
#include "diary/print/CalPrint.h"
#include "diary/todo/TaskInfo.h"
#include "diary/todo/Tasks.h"
#include "locations/Qibla.h"
#include "locations/Salaat.h"
#include "platform/widgets/FirstPaint.h"

// `app` makes each form (Application->CreateForm).
template <class App> void CreateStartupForms(App& app) {
    app.CreateForm(frmMain);
    AtFirstPaint(frmMain, [&app] {
        app.CreateForm(frmEvents);
        app.CreateForm(frmPickDate);
        app.CreateForm(frmTask);
        app.CreateForm(AboutBox);
        app.CreateForm(frmNewContact);
        app.CreateForm(frmQibla);
        app.CreateForm(frmSalaat);
        app.CreateForm(frmPrint);
        app.CreateForm(frmTasks);
    });
}
