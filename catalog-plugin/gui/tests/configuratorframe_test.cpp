// The frame on the configurator page offscreen on the demo catalog: the
// picture shows the frame article of the chosen gangs, orientation and label
// field, and the drawing of frame and inserts stays inside the areas that a
// refresh repaints.
#include "catalog-plugin/gui/dlgsubkombination.h"
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/resourceids.h"

#include "vxtestsupport.h"

#include "platform/testing/qtprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vxres;

namespace {

class ConfiguratorFrame : public ::testing::Test
{
protected:
    ConfiguratorFrame()
    {
        plugIn.app().exe.mode = 1;
        dialog = std::make_unique<varnex::CDlgVxMain>(plugIn.app());
        dialog->show();
    }
    varnex::CDlgSubKombination &page() { return dialog->Configurator(); }
    void choose(int comboId, int index)
    {
        auto *combo = page().control<QComboBox>(comboId);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void setLabelField(bool on)
    {
        auto *box = page().control<QCheckBox>(IDC_LABEL_FIELD);
        if (box->isChecked() != on)
            box->click();
    }
    // The area of the page in dialog units, right and bottom edge outside, in pixels.
    QRect area(int left, int top, int right, int bottom)
    {
        const platform::DialogUnits &u = page().units();
        return QRect(QPoint(u.toPixelsX(left), u.toPixelsY(top)),
                     QPoint(u.toPixelsX(right) - 1, u.toPixelsY(bottom) - 1));
    }

    vxtest::TestPlugIn plugIn;
    std::unique_ptr<varnex::CDlgVxMain> dialog;
};

// Where the picture control's pixmap holds the picture (it is centred on a
// transparent ground).
QRect pictureArea(const QImage &image)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                found |= QRect(x, y, 1, 1);
    return found;
}

TEST_F(ConfiguratorFrame, ThePictureShowsTheFrameOfTheChosenGangsOrientationAndLabelField)
{
    std::vector<QImage> distinct;
    for (int gangs = 1; gangs <= 5; ++gangs) {
        for (int orientation : {0, 1}) {
            for (bool label : {false, true}) {
                SCOPED_TRACE(testing::Message() << gangs << "-fach, orientation " << orientation << ", label " << label);
                choose(IDC_GANGS, gangs - 1);
                choose(IDC_ORIENTATION, orientation);
                setLabelField(label);
                const auto *picture = page().control<QLabel>(IDC_FRAME_PICTURE);
                ASSERT_FALSE(picture->isHidden());
                const QImage image = picture->pixmap().toImage();
                // A frame article is 64 pixels across and 16 + 48 per gang long.
                const QRect shown = pictureArea(image);
                const double length = 16 + 48 * gangs, across = 64;
                const double expected = orientation == 0 ? length / across : across / length;
                EXPECT_NEAR(double(shown.height()) / shown.width(), expected, 0.1 * expected);
                if (std::find(distinct.begin(), distinct.end(), image) == distinct.end())
                    distinct.push_back(image);
            }
        }
    }
    // Each frame article its own picture; a one-gang frame looks the same upright and lying.
    EXPECT_EQ(distinct.size(), 18u);
}

TEST_F(ConfiguratorFrame, TheDrawingStaysInsideTheAreasARefreshRepaints)
{
    const QRect vertical = area(9, 45, 58, 254), horizontal = area(11, 55, 220, 100);
    const QColor background = page().palette().color(QPalette::Window);
    for (int gangs = 1; gangs <= 5; ++gangs) {
        for (int orientation : {0, 1}) {
            SCOPED_TRACE(testing::Message() << gangs << "-fach, orientation " << orientation);
            choose(IDC_GANGS, gangs - 1);
            choose(IDC_ORIENTATION, orientation);
            // The page's own painting, without its controls.
            QImage image(page().size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            page().render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            int outside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (!vertical.contains(x, y) && !horizontal.contains(x, y) && qAlpha(image.pixel(x, y)) != 0
                        && image.pixelColor(x, y) != background)
                        ++outside;
            EXPECT_EQ(outside, 0);
        }
    }
}

}  // namespace
