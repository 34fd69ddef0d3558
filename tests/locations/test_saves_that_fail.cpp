// The places' saves as the user makes them, with one of the calls that
// change files failing as a full disk or a failing drive makes it fail, and
// with the other program saving at the same moment: Set As Default, a place
// edited in the entry dialog and the export of prayer times each leave their
// file wholly old or wholly new, and the user is told which.
#include "calendar/Projglob.h"
#include "locations/Location.h"
#include "locations/records/LocationFile.h"
#include "tests/locations/SalaatFixture.h"
#include "tests/locations/records/PlaceFixture.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/WriteDoubles.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const WriteCall kCalls[] = {WriteCall::Write, WriteCall::Sync, WriteCall::Truncate,
                            WriteCall::Rename};

class SavesThatFailTest : public PlaceSandbox {
protected:
    void SetUp() override {
        PlaceSandbox::SetUp();
        WritePlaces({Place("Kathmandu", 85.316667f, 27.7f, 5.75f),
                     Place("New York City, USA", -73.966667f, 40.716667f, -5)});
        form = std::make_unique<TfrmLocation>();
    }
    void TearDown() override {
        form.reset();
        PlaceSandbox::TearDown();
    }
    void Click(const char* button) const { form->findChild<QPushButton*>(button)->click(); }
    void Select(int row) const { form->findChild<QListWidget*>("lstMain")->setCurrentRow(row); }
    QString Store() const { return SettingsFolder() + "/Kestrun/Current_location.conf"; }
    // The default place as both programs read it: "name|longitude|latitude|
    // time zone|daylight".
    std::string StoredPlace() const {
        std::string place = registry->ReadString("Location");
        for (const char* value : {"Longitude", "Latitude", "TimeZone", "DayLightSavings"})
            place += "|" + registry->ReadString(value);
        return place;
    }

    std::unique_ptr<TfrmLocation> form;
};

// One change of the settings: a failure of any call of it leaves the old
// place whole and is told; a call the change never makes (a second write,
// say) cannot part it.
TEST_F(SavesThatFailTest, SetAsDefaultStoresTheWholePlaceOrNothing) {
    const std::string kathmandu = "Kathmandu|85.32|27.70|5.8|0";
    const std::string newYork = "New York City, USA|-73.97|40.72|-5.0|0";
    const std::vector<std::string> told = {"Error: Cannot write the settings file \"" +
                                           QDir::toNativeSeparators(Store()).toStdString() + "\""};
    const std::vector<std::string> saved = {"Message: Default location successfully saved."};
    form->FormActivate();
    for (const WriteCall call : kCalls) {
        for (int nth = 1; nth <= 5; ++nth) {
            SCOPED_TRACE(std::string("failed ") + NameOf(call) + " " + std::to_string(nth));
            Select(0);
            Click("btnSetDefault");
            ASSERT_EQ(StoredPlace(), kathmandu);
            const std::string before = ReadFile(Store().toStdString());
            responder->Clear();
            Select(1);
            bool failed;
            {
                const FailingWrites failing(call, nth);
                Click("btnSetDefault");
                failed = failing.Failed();
            }
            EXPECT_EQ(StoredPlace(), failed ? kathmandu : newYork);
            if (failed) {
                EXPECT_EQ(ReadFile(Store().toStdString()), before);
            }
            EXPECT_EQ(Boxes(), failed ? told : saved);
        }
    }
}

// The other program presses Set As Default at the same moment and is
// stopped in the middle of its change: this one's waits for it and then
// stores its own place whole, the one it says it saved.
TEST_F(SavesThatFailTest, TwoProgramsSettingTheDefaultAtOnceLeaveOnePlace) {
    form->FormActivate();
    Select(1);
    HeldSettingsWriter other(SettingsFolder(), {{"Longitude", "39.17"},
                                                {"Latitude", "21.48"},
                                                {"TimeZone", "3.0"},
                                                {"Location", "Jeddah"},
                                                {"DayLightSavings", "1"}});
    ASSERT_TRUE(other.Held());
    Click("btnSetDefault");
    EXPECT_TRUE(other.Finish());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Message: Default location successfully saved."});
    EXPECT_EQ(StoredPlace(), "New York City, USA|-73.97|40.72|-5.0|0");
}

// A record written over in place that fails part way is put back whole.
TEST_F(SavesThatFailTest, APlaceEditThatCannotBeWrittenKeepsTheOldRecord) {
    const std::string before = ReadFile(LocationFileName);
    form->FormActivate();
    Select(0);  // Kathmandu, record 0
    for (const int error : {ENOSPC, EIO}) {
        SCOPED_TRACE(error);
        responder->Clear();
        responder->QueueForm([](TForm& f) {
            f.findChild<QLineEdit*>("txtName")->setText("Kathmandu Valley");
            f.findChild<QLineEdit*>("txtTimeZone")->setText("0");
            f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        });
        {
            const FailingWrites failing(WriteCall::Write, 1, error);
            Click("btnEditLocation");
            EXPECT_TRUE(failing.Failed());
        }
        EXPECT_EQ(ReadFile(LocationFileName), before);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Error: Cannot write kestrun32.dat"});
    }
}

class ExportThatFailsTest : public SalaatSandbox {
protected:
    void SetUp() override {
        SalaatSandbox::SetUp();
        Open({At(5, 7, 59), At(6, 30, 0), At(12, 15, 30), At(15, 45, 0), At(18, 5, 0),
              At(19, 35, 59)});
    }
    void Export() const {
        responder->QueueForm([](TForm& f) {
            f.findChild<QRadioButton*>("rdbCurrentMonth")->click();
            f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        });
        form->findChild<QPushButton*>("btnExport")->click();
    }
};

TEST_F(ExportThatFailsTest, AnExportThatCannotBeWrittenKeepsTheLastOne) {
    form->FormActivate();
    for (const WriteCall call : kCalls) {
        SCOPED_TRACE(std::string("failed ") + NameOf(call));
        WriteFile("NTimes.txt", "the last export\r\n");
        responder->Clear();
        shell->documents.clear();
        bool failed;
        {
            const FailingWrites failing(call, 1);
            Export();
            failed = failing.Failed();
        }
        if (failed) {
            EXPECT_EQ(ReadFile("NTimes.txt"), "the last export\r\n");
            ASSERT_EQ(responder->Boxes().size(), 1u);
            EXPECT_EQ(responder->Boxes()[0].text, "Cannot write file \"NTimes.txt\"");
            EXPECT_EQ(responder->Boxes()[0].icon, BoxIcon::Error);
            EXPECT_TRUE(shell->documents.empty());
        } else {
            EXPECT_EQ(ReadFile("NTimes.txt").substr(0, 21), "\tSalaat timings for:\t");
            EXPECT_TRUE(responder->Boxes().empty());
            EXPECT_EQ(shell->documents, std::vector<AnsiString>{"NTimes.txt"});
        }
        // Nothing of the save stays behind.
        EXPECT_EQ(QDir().entryList({"NTimes.txt.*"}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

}  // namespace
