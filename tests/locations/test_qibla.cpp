/*
 * Checks the Qibla form against places written to the sandbox's location file. On each activation
 * the form reads the place named under "Location" in the registry, shows its angle on lblQibla
 * with two decimals and paints a red needle on a compass. A RecordingCanvas records the drawing,
 * so tests compare the red lines that FormPaint draws with those DrawCompass draws at a chosen
 * angle. Message boxes go to the responder, whose queued callbacks also drive the modal runs.
 */
#include "calendar/Projglob.h"
#include "locations/Qibla.h"
#include "locations/records/LocationFile.h"
#include "tests/locations/records/PlaceFixture.h"
#include "tests/support/RecordingCanvas.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The form is built after the sandbox is set up and destroyed before it is torn down, so it only
// ever sees the sandbox's files and registry.
class QiblaTest : public PlaceSandbox {
protected:
    void SetUp() override {
        PlaceSandbox::SetUp();
        form = std::make_unique<TfrmQibla>();
    }
    void TearDown() override {
        form.reset();
        PlaceSandbox::TearDown();
    }

    QString Angle() const { return form->findChild<QLabel*>("lblQibla")->text(); }
    QComboBox* Cities() const { return form->findChild<QComboBox*>("cmbCity"); }
    // Each recorded box becomes "caption: text", e.g. "Error: Cannot evaluate Qibla location for
    // Mecca", so a whole sequence is checked in one comparison.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const auto& b : responder->Boxes())
            boxes.push_back(b.caption + ": " + b.text);
        return boxes;
    }
    // The red lines drawn on the canvas, as (x0, y0, x1, y1).
    static std::vector<TRect> RedLines(const RecordingCanvas& canvas) {
        // Only lines drawn with a red pen are kept, so the axes drop out; an empty result means no
        // needle was drawn.
        std::vector<TRect> lines;
        for (const auto& op : canvas.ops)
            if (op.kind == RecordingCanvas::Op::Line && op.pen.Color == clRed)
                lines.push_back(op.rect);
        return lines;
    }
    // The needle of a compass drawn at `angle`.
    std::vector<TRect> Needle(float angle) const {
        RecordingCanvas canvas;
        form->DrawCompass(canvas, angle);
        return RedLines(canvas);
    }
    // The needle the form paints.
    std::vector<TRect> PaintedNeedle() const {
        RecordingCanvas canvas;
        form->FormPaint(canvas);
        return RedLines(canvas);
    }

    std::unique_ptr<TfrmQibla> form;
};

TEST_F(QiblaTest, AnglesOfPlaces) {
    struct Case {
        float longitude, latitude;
        const char* shown;
    };
    const Case cases[] = {
        {-74.0f, 40.7f, "31.51 deg."},    {-0.12f, 51.5f, "-28.99 deg."},
        {67.03f, 24.87f, "-177.73 deg."}, {151.2f, -33.87f, "172.50 deg."},
        {3.4f, 6.45f, "26.76 deg."},
    };
    registry->WriteString("Location", "Here");
    for (const Case& c : cases) {
        // The file is rewritten before each activation, and its one place has the default's name,
        // so that place is the one selected.
        WriteFile(LocationFileName, FileOf({Place("Here", c.longitude, c.latitude)}));
        form->FormActivate();
        // std::stof reads the leading number of a label such as "31.51 deg." and stops at the
        // space, so the painted needle is compared with one drawn at the shown, rounded angle.
        EXPECT_EQ(Angle(), c.shown) << c.longitude << " " << c.latitude;
        // The compass points where the label says.
        EXPECT_EQ(PaintedNeedle(), Needle(std::stof(c.shown)));
    }
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(QiblaTest, MeccaHasNoDirection) {
    registry->WriteString("Location", "Here");
    // Both coordinate pairs are expected to count as Mecca.
    for (const auto& [longitude, latitude] : {std::pair{39.83f, 21.42f}, {39.17f, 21.5f}}) {
        WriteFile(LocationFileName, FileOf({Place("Here", -74.0f, 40.7f)}));
        form->FormActivate();  // an angle first, which the Mecca case puts back to 0
        // Clearing after the first activation leaves only the boxes raised by the Mecca place.
        responder->Clear();
        WriteFile(LocationFileName, FileOf({Place("Here", longitude, latitude)}));
        form->FormActivate();
        EXPECT_EQ(Boxes(),
                  std::vector<std::string>({"Error: Cannot evaluate Qibla location for Mecca"}));
        EXPECT_EQ(Angle(), "0.00 deg.");
        EXPECT_EQ(PaintedNeedle(), Needle(0));
    }
}

// The compass stands in the middle of the client area, 338 by 348 pixels.
constexpr int cx = 169;
// 338/2 and 348/2: every needle starts at this centre.
constexpr int cy = 174;

TEST_F(QiblaTest, NeedleEndPoints) {
    ASSERT_EQ(form->rect().size(), QSize(338, 348));
    struct Case {
        float angle;
        int tipX, tipY;
    };
    // The needle is 85 pixels long and its angle runs counterclockwise from east, with screen y
    // growing downward: 90 puts the tip at (169, 89), 180 at (84, 174) and 0 at (254, 174).
    for (const Case& c : {Case{90, cx, cy - 85}, Case{-90, cx, cy + 85}, Case{180, cx - 85, cy},
                          Case{0, cx + 85, cy}}) {
        const std::vector<TRect> lines = Needle(c.angle);
        // One shaft followed by the two strokes of the head.
        ASSERT_EQ(lines.size(), 3u) << c.angle;
        EXPECT_EQ(lines[0], Rect(cx, cy, c.tipX, c.tipY)) << c.angle;
        // Both strokes of the head start at the tip and are 7 pixels long at most.
        for (int i : {1, 2}) {
            EXPECT_EQ(lines[i].Left, c.tipX);
            EXPECT_EQ(lines[i].Top, c.tipY);
            // A 7-pixel stroke at any angle has |dx| + |dy| of at most 7 x 1.414, about 9.9, hence
            // the bound of 10.
            EXPECT_LE(std::abs(lines[i].Right - c.tipX) + std::abs(lines[i].Bottom - c.tipY), 10);
        }
    }
    // Straight up: the head's strokes fall back down on either side.
    const std::vector<TRect> up = Needle(90);
    // 7 x cos 300 = 3.5 truncates to 3, and 7 x sin 300 = -6.06 truncates to -6, which moves y
    // down by 6, so this stroke ends at (cx+3, cy-79); the 240-degree stroke mirrors it at cx-3.
    EXPECT_EQ(up[1].Right, cx + 3);  // at 90 + 210 degrees
    EXPECT_EQ(up[1].Bottom, cy - 85 + 6);
    EXPECT_EQ(up[2].Right, cx - 3);  // at 90 + 150 degrees
    EXPECT_EQ(up[2].Bottom, cy - 85 + 6);
}

TEST_F(QiblaTest, TheFormPaintsTheNeedleFromTheMiddleOfItsClientArea) {
    // Due south of Mecca: the needle points straight up.
    registry->WriteString("Location", "Here");
    // On Mecca's longitude but on the equator, the expected angle is exactly 90.
    WriteFile(LocationFileName, FileOf({Place("Here", 39.83f, 0)}));
    form->FormActivate();
    ASSERT_EQ(Angle(), "90.00 deg.");
    // grab renders through the form's real paint path rather than the recording canvas.
    const QImage painted = form->grab().toImage();
    ASSERT_EQ(painted.size(), QSize(338, 348));
    // Points 1, 42 and 84 pixels above the centre all lie on the 85-pixel shaft.
    for (int up : {1, 42, 84})
        EXPECT_EQ(painted.pixelColor(cx, cy - up), QColor(255, 0, 0)) << up;
    // The south axis below the middle is not the needle.
    EXPECT_NE(painted.pixelColor(cx, cy + 42), QColor(255, 0, 0));
}

TEST_F(QiblaTest, APlaceWithoutFiniteCoordinatesHasNoDirection) {
    registry->WriteString("Location", "Damaged");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& [longitude, latitude] :
         {std::pair{nan, 40.7f}, {-74.0f, nan}, {inf, 40.7f}, {-74.0f, -inf}}) {
        // A valid place comes first, so the test sees the label and the needle being cleared, not
        // merely never set.
        WriteFile(LocationFileName, FileOf({Place("Damaged", -74.0f, 40.7f)}));
        form->FormActivate();
        ASSERT_EQ(Angle(), "31.51 deg.");
        WriteFile(LocationFileName, FileOf({Place("Damaged", longitude, latitude)}));
        form->FormActivate();
        EXPECT_EQ(Angle(), "") << longitude << " " << latitude;
        EXPECT_TRUE(PaintedNeedle().empty());
        // Painted: the axes, and no red anywhere.
        const QImage painted = form->grab().toImage();
        int red = 0;
        // Any pure red pixel anywhere fails the case, which catches the head strokes as well as
        // the shaft.
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                red += painted.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_EQ(red, 0) << longitude << " " << latitude;
    }
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(QiblaTest, PolarPointTruncatesTowardZero) {
    // 10 x cos(45) = 7.07 and 10 x sin(45) = 7.07: both parts lose their fractions.
    EXPECT_EQ(TfrmQibla::PolarPoint(10, QPoint(100, 100), 45), QPoint(107, 93));
    // At 225 degrees cos and sin are both -7.07, which truncate to -7, so x becomes 93 and y,
    // growing downward, 107.
    EXPECT_EQ(TfrmQibla::PolarPoint(10, QPoint(100, 100), 225), QPoint(93, 107));
}

TEST_F(QiblaTest, TheLastDefaultMatchIsSelectedAndTheUserCanChoose) {
    // Two records share the name "Here"; the later one, at index 1, is expected to be selected.
    WriteFile(LocationFileName, FileOf({Place("Here", 67.03f, 24.87f), Place("Here", -74.0f, 40.7f),
                                        Place("Sydney", 151.2f, -33.87f)}));
    registry->WriteString("Location", "Here");
    form->FormActivate();
    EXPECT_EQ(Cities()->currentIndex(), 1);
    EXPECT_EQ(Angle(), "31.51 deg.");
    Cities()->setCurrentIndex(2);
    // In Qt, setCurrentIndex alone does not emit activated, so the test emits it the way a user's
    // choice would.
    emit Cities()->activated(2);  // the user picks Sydney
    EXPECT_EQ(Angle(), "172.50 deg.");
    EXPECT_EQ(PaintedNeedle(), Needle(form->QiblaAngle(151.2f, -33.87f)));
}

TEST_F(QiblaTest, WithoutPlacesTheNeedlePointsEast) {
    form->FormActivate();
    EXPECT_EQ(Cities()->count(), 0);
    EXPECT_EQ(Angle(), "");
    // With no place the label stays empty, yet the needle is drawn at angle 0, pointing east.
    EXPECT_EQ(PaintedNeedle(), Needle(0));
    EXPECT_TRUE(responder->Boxes().empty());
    form->ShowQibla();  // nothing selected: nothing happens
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(QiblaTest, CloseEndsWithOk) {
    // The callback runs during ShowModal's modal run; clicking btnClose sets the modal result,
    // which the callback returns to end the run.
    responder->QueueForm([&](TForm& f) {
        form->findChild<QPushButton*>("btnClose")->click();
        return f.ModalResult();
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
}

}  // namespace
