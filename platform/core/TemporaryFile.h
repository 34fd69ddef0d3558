// The temporary files of whole-file saves: "<name>.XXXXXX.tmp" beside the
// file they are to replace, XXXXXX six letters or digits drawn afresh for
// each save. A save holds the system's advisory lock of its temporary file
// while it writes it, so that a temporary file still in use is told from one
// left behind by a save that was killed half way.
#pragma once

#include <string>

namespace TemporaryFile {

// A new temporary file for a save of `target`, made exclusively under a fresh
// name (whatever already has a name tried, another save's temporary file or
// a planted link, is never opened) and held locked while the descriptor is
// open. The descriptor, its name in `name`; -1 with errno set when the folder
// takes no new file.
int Create(const std::string& target, std::string& name);

// Removes the temporary files of saves of `target` that were ended half way
// (a kill, a power cut): only regular files of this user whose name is of
// exactly that form, unchanged for more than a minute and locked by no
// one, so that the temporary file of another program saving the same file
// just now is left alone.
void RemoveStale(const std::string& target);

}  // namespace TemporaryFile
