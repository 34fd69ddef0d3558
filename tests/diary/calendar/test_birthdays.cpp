/*
 * Checks ReadBirthdayRows, which reads the contact file and lists, for `count` days starting at a
 * Hijri date, each contact's birthday and anniversary that falls on them as (day, kind, name)
 * rows. Contact dates are a Hijri day and month; in the Gregorian view a row's day is the
 * Gregorian day on which that Hijri date falls. Rows keep the contact file's order, a contact's
 * birthday before its anniversary, not sorted by day. A missing file returns no value and shows no
 * message.
 */
#include "diary/calendar/Birthdays.h"
#include "tests/diary/contacts/records/ContactFixture.h"
#include "tests/support/Sandbox.h"

#include "calendar/Projglob.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Rows = std::vector<std::tuple<int, AnsiString, AnsiString>>;

// Keeping day, kind and name as a tuple lets a whole listing compare as one vector.
Rows AsTuples(const std::vector<BirthdayRow>& rows) {
    Rows out;
    for (const BirthdayRow& r : rows)
        out.emplace_back(r.day, r.kind, r.name);
    return out;
}

class BirthdaysTest : public Sandbox {
protected:
    // The rows listed for the days from `first` on, read from a contact file
    // holding these contacts in this order.
    static Rows Listed(const std::vector<TContactRecord>& contacts, const TMisri& first, int count,
                       bool gregorianShown) {
        // The file is rewritten on every call, so each listing sees only the contacts passed in.
        WriteFile(ContactFileName, FileOf(contacts));
        const auto rows = ReadBirthdayRows(first, count, gregorianShown);
        EXPECT_TRUE(rows.has_value());
        return rows ? AsTuples(*rows) : Rows{};
    }
    // The pane's two callers: a Hijri month, and the Gregorian month of a date.
    static Rows HijriMonth(const std::vector<TContactRecord>& contacts, int month, int year) {
        // The pane's Hijri view starts at day 1 and takes the month's own length.
        const TMisri first(1, month, year);
        return Listed(contacts, first, first.DaysInMonth(), false);
    }
    // The Gregorian view starts at the Hijri date of the Gregorian 1st and runs for the Gregorian
    // month's length, so it may cross into the next Hijri month.
    static Rows GregorianMonth(const std::vector<TContactRecord>& contacts, int year, int month) {
        return Listed(contacts, TMisri(EncodeDate(year, month, 1)),
                      GregorianDaysInMonth(month, year), true);
    }
};

// Amina's rows come before Yusuf's though Yusuf's day 9 lies between hers: file order first, then
// birthday before anniversary.
TEST_F(BirthdaysTest, BothDatesOfAContactBirthdayFirst) {
    const std::vector<TContactRecord> contacts = {
        Contact("Amina", "Rahman", DayMonth(20, 7), DayMonth(3, 7)),
        Contact("Yusuf", "Ali", DayMonth(4, 8), DayMonth(9, 7)),
    };
    EXPECT_EQ(HijriMonth(contacts, 7, 1447), (Rows{{20, "Birthday", "Amina Rahman"},
                                                   {3, "Anniversary", "Amina Rahman"},
                                                   {9, "Anniversary", "Yusuf Ali"}}));
}

// 1448 is a leap year, so Zil-Haj has a 30th; the contact born on 1 Moharram belongs to the next
// month and is not listed.
TEST_F(BirthdaysTest, FirstAndLastDayOfTheMonth) {
    ASSERT_TRUE(TMisri(1, 12, 1448).IsLeapYear());
    const std::vector<TContactRecord> contacts = {
        Contact("Last", "Day", DayMonth(30, 12)),
        Contact("First", "Day", DayMonth(1, 12)),
        Contact("Next", "Month", DayMonth(1, 1)),
    };
    EXPECT_EQ(HijriMonth(contacts, 12, 1448),
              (Rows{{30, "Birthday", "Last Day"}, {1, "Birthday", "First Day"}}));
}

TEST_F(BirthdaysTest, TheGregorianViewListsTheGregorianDay) {
    // 15 Shawwaal 1447 falls on 2 April 2026.
    ASSERT_EQ(TMisri(15, 10, 1447).ToDateTime(), EncodeDate(2026, 4, 2));
    const std::vector<TContactRecord> contacts = {Contact("Omar", "Farooq", DayMonth(15, 10))};
    EXPECT_EQ(GregorianMonth(contacts, 2026, 4), (Rows{{2, "Birthday", "Omar Farooq"}}));
}

// 1 June is 16 Zil-Haj, so 29 Zil-Haj is 14 June, 2 Moharram 16 June and 16 Moharram 30 June; 15
// Zil-Haj (31 May) and 17 Moharram (1 July) fall outside.
TEST_F(BirthdaysTest, AGregorianMonthAcrossTheHijriNewYearListsBothSides) {
    // June 2026 runs from 16 Zil-Haj 1447 to 16 Moharram 1448.
    ASSERT_EQ(TMisri(1, 1, 1448).ToDateTime(), EncodeDate(2026, 6, 15));
    const std::vector<TContactRecord> contacts = {
        Contact("Old", "Year", DayMonth(29, 12), DayMonth(2, 1)),
        Contact("New", "Year", DayMonth(16, 1)),
        Contact("Outside", "Range", DayMonth(15, 12), DayMonth(17, 1)),
    };
    EXPECT_EQ(GregorianMonth(contacts, 2026, 6), (Rows{{14, "Birthday", "Old Year"},
                                                       {16, "Anniversary", "Old Year"},
                                                       {30, "Birthday", "New Year"}}));
}

// The name is first and last joined by one space, which stays when either part is blank.
TEST_F(BirthdaysTest, NamesWithoutTitleAndWithTheirBlanks) {
    const std::vector<TContactRecord> contacts = {
        Contact("", "Rahman", DayMonth(5, 2)),
        Contact("Amina", "", DayMonth(6, 2)),
    };
    EXPECT_EQ(HijriMonth(contacts, 2, 1447),
              (Rows{{5, "Birthday", " Rahman"}, {6, "Birthday", "Amina "}}));
}

TEST_F(BirthdaysTest, NoDateIsNeverListed) {
    // The "no date" value is 1 Moharram, so Moharram is where it would show.
    const std::vector<TContactRecord> contacts = {
        Contact("No", "Dates", NoContactDate(), NoContactDate())};
    // Neither view lists the no-date value, even in the month whose day 1 it would match.
    EXPECT_TRUE(HijriMonth(contacts, 1, 1448).empty());
    EXPECT_TRUE(GregorianMonth(contacts, 2026, 6).empty());
}

// Hijri year 9800 lies past the last Gregorian date, so the Gregorian view finds no days, while
// the Hijri view still lists day 3; neither shows a box.
TEST_F(BirthdaysTest, BeyondTheYear9999NothingIsListedInTheGregorianView) {
    const std::vector<TContactRecord> contacts = {Contact("Far", "Future", DayMonth(3, 5))};
    const TMisri first(1, 5, 9800);
    EXPECT_TRUE(Listed(contacts, first, 30, true).empty());
    EXPECT_EQ(Listed(contacts, first, 30, false), (Rows{{3, "Birthday", "Far Future"}}));
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(BirthdaysTest, ReadsTheContactFileInItsOrder) {
    // With no contact file yet the read returns no value and shows nothing.
    EXPECT_FALSE(ReadBirthdayRows(TMisri(1, 7, 1447), 30, false).has_value());
    EXPECT_TRUE(responder->Boxes().empty());

    TContactRecord a = Contact("Zaid", "Khan", DayMonth(12, 7));
    TContactRecord b = Contact("Amina", "Rahman", DayMonth(2, 7));
    ASSERT_TRUE(AppendContact(a));
    ASSERT_TRUE(AppendContact(b));
    // Zaid, appended first, is listed before Amina even though his day is later.
    const auto rows = ReadBirthdayRows(TMisri(1, 7, 1447), 30, false);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(AsTuples(*rows),
              (Rows{{12, "Birthday", "Zaid Khan"}, {2, "Birthday", "Amina Rahman"}}));
}

}  // namespace
