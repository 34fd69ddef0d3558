// A sound player that records each file it is asked to play, and the process
// clock's time then, and plays nothing; `failure`, when set, is returned as
// the message text of every play. Installs itself while it lives.
#pragma once

#include "platform/core/Clock.h"
#include "platform/desktop/Sound.h"

#include <QDateTime>

#include <vector>

class RecordingPlayer : public SoundPlayer {
public:
    RecordingPlayer() { Sound::SetPlayer(this); }
    ~RecordingPlayer() override { Sound::SetPlayer(nullptr); }
    AnsiString PlayWav(const AnsiString& path) override {
        played.push_back(path);
        when.push_back(Clock::Now());
        return failure;
    }
    std::vector<AnsiString> played;
    std::vector<QDateTime> when;  // the clock's time at each play
    AnsiString failure;
};
