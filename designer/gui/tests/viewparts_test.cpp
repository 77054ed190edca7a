// The view's font and picture cache, and second windows on one form.
#include "designerwindow.h"

#include "designer/gui/mainframe.h"
#include "designer/gui/picturecache.h"
#include "designer/gui/resourceids.h"
#include "designer/gui/viewfont.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMdiArea>

using namespace designer_testing;

// 10 points at zoom 1.5 give trunc(15) = 15 pixels. At zoom 0.1 the height is held at 1 by the
// lower bound, so a text never vanishes.
TEST(ViewFont, PointsTimesZoomArePixels)
{
    LogFont font;
    font.lfHeight = 10;
    font.lfWeight = 700;
    font.lfItalic = 1;
    const QFont shown = ViewFont(font, 1.5);
    EXPECT_EQ(shown.pixelSize(), 15);
    EXPECT_EQ(shown.weight(), QFont::Bold);
    EXPECT_TRUE(shown.italic());
    EXPECT_FALSE(shown.underline());
    EXPECT_EQ(ViewFont(font, 0.1).pixelSize(), 1);
    // A weight of 0 is the font mapper's normal weight.
    font.lfWeight = 0;
    EXPECT_EQ(ViewFont(font, 1.0).weight(), QFont::Normal);
}

// A missing file gives a null picture. A rewritten file of another size is read again, and a
// deleted file gives null again rather than the last cached picture.
TEST(PictureCache, ReadsAPictureAgainOnlyWhenItsFileChanged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("logo.png");
    CPictureCache cache;
    EXPECT_TRUE(cache.Picture(file).isNull());

    QImage small(4, 3, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(file));
    EXPECT_EQ(cache.Picture(file).size(), QSize(4, 3));
    EXPECT_EQ(cache.Picture(file).pixelColor(0, 0), QColor(Qt::red));

    QImage larger(40, 30, QImage::Format_RGB32);
    larger.fill(Qt::blue);
    ASSERT_TRUE(larger.save(file));
    EXPECT_EQ(cache.Picture(file).size(), QSize(40, 30));

    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(cache.Picture(file).isNull());
}

using FormwerkWindows = DesignerWindowTest;

TEST_F(FormwerkWindows, ASecondWindowOnAFormResetsItsZoom)
{
    ASSERT_TRUE(startOnNewForm());
    // One step up from zoom 1.0 gives Stepped(1.0, 1) = 1.1.
    app.MainFrame()->DialogBarButton(formwerkid::IDC_ZOOM_IN)->click();
    EXPECT_DOUBLE_EQ(doc()->Zoom(), 1.1);
    // After the second window opens, the form's zoom is back at 1.0, and both views have the
    // zoom-1 page size of 806 by 1140.
    ASSERT_TRUE(app.MainFrame()->OnCommand(formwerkid::ID_WINDOW_NEW));
    EXPECT_EQ(doc()->GetViews().size(), 2);
    EXPECT_DOUBLE_EQ(doc()->Zoom(), 1.0);
    for (platform::View *each : doc()->GetViews())
        EXPECT_EQ(dynamic_cast<QWidget *>(each)->size(), QSize(806, 1140));
}

TEST_F(FormwerkWindows, ClosingAChangedFormAsksToSaveIt)
{
    ASSERT_TRUE(startOnNewForm("Rechnung.tp1"));
    doc()->SetModifiedFlag();
    // Cancel leaves the form open, so one document remains.
    prompt.script({platform::AnswerCancel});
    app.MainFrame()->OnCommand(formwerkid::ID_FILE_CLOSE);
    EXPECT_EQ(prompt.texts, QStringList{"Save changes to Rechnung.tp1?"});
    EXPECT_EQ(app.Documents().Documents().size(), 1u);

    prompt.script({platform::AnswerYes});
    app.MainFrame()->OnCommand(formwerkid::ID_FILE_CLOSE);
    // The closed document goes away only when its deferred delete is delivered. Only then is the
    // list empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app.Documents().Documents().empty());
}
