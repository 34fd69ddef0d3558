// One diary per working folder. Two diaries on one folder would each save
// the records they show over what the other changed meanwhile (a deleted
// task back again, a contact's old text over its new one), so a later start
// on the folder brings the running diary to the front and ends. The lock is
// the one that keeps one alarm running, named after the folder's real path:
// two names of one folder (a link to it) meet at the same lock.
#pragma once

#include "platform/desktop/SingleInstance.h"

#include <memory>

// Claims the current working folder for this diary; call it once the
// working folder is settled. Null when another diary runs on it: that one
// was asked to come to the front, standard error says so, and this process
// is to end.
std::unique_ptr<SingleInstance> ClaimWorkingFolder();

// In the diary that holds its folder, once the main window exists: a later
// start on the folder brings the main window to the front.
void BringMainWindowToFrontOnKnock(SingleInstance& claim);
