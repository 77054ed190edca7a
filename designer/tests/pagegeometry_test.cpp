/*
 * Checks PageGeometry, which maps form coordinates in tenths of a millimetre to screen pixels and
 * back, hit-tests objects and steps and bounds the zoom. From the cases, pixels are tenths times
 * dots per inch times zoom divided by 250, cut towards zero. FromPixels inverts that with the same
 * cut. Moves and resizes take a pixel delta, convert it to tenths and apply it to the object's
 * rectangle.
 */
#include "designer/pagegeometry.h"

#include <gtest/gtest.h>

namespace {

SiteObject objectAt(FormRect rect)
{
    SiteObject object;
    object.Rect = rect;
    return object;
}

}  // namespace

TEST(PageGeometry, TenthsOfAMillimetreCountAsAQuarterOfAThousandthInch)
{
    // An A4 page at 96 dots per inch.
    EXPECT_EQ(PageGeometry(96, 96, 1.0).ScrollSize(2100, 2970), QSize(806, 1140));
    // 2970 times 120 divided by 250 is 1425.6, so the height uses the vertical resolution while
    // the width stays 806.
    EXPECT_EQ(PageGeometry(96, 120, 1.0).ScrollSize(2100, 2970), QSize(806, 1425));
    EXPECT_EQ(PageGeometry(96, 96, 2.0).ScrollSize(2100, 2970), QSize(1612, 2280));

    const struct
    {
        int dpi;
        double zoom;
        int tenths;
        int pixels;
        int back;
    } cases[] = {
        {96, 1.0, 200, 76, 197},   // 76.8 truncated, and 76 / 0.384 = 197.9
        {96, 1.0, 1000, 384, 1000},
        {96, 1.5, 1000, 576, 1000},
        {96, 1.0, -200, -76, -197},  // towards zero on both sides
        {120, 1.0, 250, 120, 250},
    };
    for (const auto &c : cases) {
        const PageGeometry scale(c.dpi, c.dpi, c.zoom);
        EXPECT_EQ(scale.ToPixels(c.tenths), c.pixels) << c.tenths;
        EXPECT_EQ(scale.FromPixels(c.pixels), c.back) << c.pixels;
    }
}

TEST(PageGeometry, RectanglesUseTheHorizontalResolutionOnBothAxes)
{
    // With 96 horizontal and 200 vertical, top 1000 becomes 384 and not 800, because rectangles
    // scale both axes by the horizontal value.
    const PageGeometry scale(96, 200, 1.0);
    EXPECT_EQ(scale.ToPixels(FormRect{200, 1000, 600, 1100}), (FormRect{76, 384, 230, 422}));
}

TEST(PageGeometry, AnObjectIsHitInsideItsLeftAndTopEdgesButNotOnItsRightAndBottomEdges)
{
    // (200, 1000)-(600, 1100) is (76, 384)-(230, 422) in pixels.
    const std::vector<SiteObject> objects = {objectAt({200, 1000, 600, 1100}), objectAt({0, 0, 2100, 2970})};
    // The page-sized second object contains every point of the first one; where both contain a
    // point, index 0 is reported. (900, 100) lies past the page's 806 pixels.
    const PageGeometry scale(96, 96, 1.0);
    const struct
    {
        QPoint point;
        std::optional<std::size_t> hit;
    } cases[] = {
        {{76, 384}, 0},     // top-left corner
        {{229, 421}, 0},    // last pixel inside
        {{230, 400}, 1},    // right edge: not the first object
        {{100, 422}, 1},    // bottom edge
        {{75, 384}, 1},
        {{900, 100}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HitObject(objects, scale, c.point), c.hit) << c.point.x() << "," << c.point.y();
}

TEST(PageGeometry, ADragMovesOrResizesByItsDeltaOnly)
{
    const PageGeometry scale(96, 96, 1.0);
    const FormRect object{200, 1000, 600, 1100};
    // A click without movement changes nothing.
    EXPECT_EQ(scale.Moved(object, {0, 0}), object);
    EXPECT_EQ(scale.Resized(object, {0, 0}), object);
    // 96 pixels are 250 tenths of a millimetre.
    EXPECT_EQ(scale.Moved(object, {96, -96}), (FormRect{450, 750, 850, 850}));
    EXPECT_EQ(scale.Resized(object, {96, 96}), (FormRect{200, 1000, 850, 1350}));
    // Past its own top-left corner the edges swap, so the size stays positive.
    EXPECT_EQ(scale.Resized(object, {-192, -96}), (FormRect{100, 850, 200, 1000}));
}

TEST(PageGeometry, ZoomStepsByATenthAndKeepsAnyValueWithinItsBounds)
{
    const struct
    {
        double zoom;
        int steps;
        double stepped;
    } steps[] = {{1.0, 1, 1.1}, {0.75, 1, 0.85}, {0.75, -1, 0.65}, {0.1, -1, 0.1}, {0.15, -1, 0.1}, {9.95, 1, 10.0}};
    for (const auto &c : steps)
        EXPECT_DOUBLE_EQ(PageGeometry::Stepped(c.zoom, c.steps), c.stepped) << c.zoom << " " << c.steps;
    for (double start : {1.0, 0.75}) {
        double zoom = start;
        for (int i = 0; i < 7; ++i)
            zoom = PageGeometry::Stepped(zoom, 1);
        for (int i = 0; i < 7; ++i)
            zoom = PageGeometry::Stepped(zoom, -1);
        // Exact equality, not DOUBLE_EQ: seven steps up and seven down must not leave any
        // floating-point drift.
        EXPECT_EQ(zoom, start);
    }
    EXPECT_DOUBLE_EQ(PageGeometry::Clamped(0.75), 0.75);
    EXPECT_DOUBLE_EQ(PageGeometry::Clamped(1.234), 1.234);
    // Zero, negatives and NaN all fall to the minimum of 0.1, while in-range values such as 1.234
    // keep all their digits.
    EXPECT_DOUBLE_EQ(PageGeometry::Clamped(0.0), 0.1);
    EXPECT_DOUBLE_EQ(PageGeometry::Clamped(-3), 0.1);
    EXPECT_DOUBLE_EQ(PageGeometry::Clamped(std::nan("")), 0.1);
    EXPECT_DOUBLE_EQ(PageGeometry::Clamped(1e300), PageGeometry::kMaxZoom);
}
