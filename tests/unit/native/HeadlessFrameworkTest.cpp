// The headless backend: painting into the pixel buffer, posted work, and
// controls whose state lives in the objects.
#include <gtest/gtest.h>

#include <new>

#include <vector>

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CustomControl.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/RadioGroup.h"
#include "ui/SysColors.h"
#include "ui/headless/MemorySurface.h"
#include "ui/headless/PostedWork.h"

namespace kv::ui {
namespace {

using headless::MemorySurface;

// Tests the headless UI backend by drawing into in-memory pixel buffers, running queued work and
// driving controls whose state is held in the objects. The surface and bitmap tests check exact
// pixels, with end points and the right and bottom edges left out. The custom-control test checks
// that Invalidate paints at once and that system colours resolve to RGB. The posted-work tests
// check keyed queueing, cancelling, exceptions and deferred form release. The control tests cover
// radio exclusivity, radio-group items and the range of the item index in lists and combos.
TEST(MemorySurface, LineCoversStartButNotEnd)
{
    // Each case draws one line. Pixels in "on" must take the colour and pixels in "off" must stay
    // 0. For example, 1,1 to 5,1 paints x from 1 to 4 but not 5, and a zero-length line paints
    // nothing.
    const struct {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> on, off;
    } cases[] = {
        {1, 1, 5, 1, {{1, 1}, {4, 1}}, {{5, 1}, {0, 1}}},
        {2, 5, 2, 1, {{2, 5}, {2, 2}}, {{2, 1}, {2, 6}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}, {{3, 3}}},
        {3, 3, 3, 3, {}, {{3, 3}}},
    };
    for (const auto& c : cases) {
        // A fresh 8x8 surface for each case keeps earlier lines out of the checks, and untouched
        // pixels read 0.
        MemorySurface s(8, 8);
        s.Line(c.x0, c.y0, c.x1, c.y1, 0x123456);
        for (auto [x, y] : c.on)
            EXPECT_EQ(s.Pixel(x, y), 0x123456u) << x << "," << y;
        for (auto [x, y] : c.off)
            EXPECT_EQ(s.Pixel(x, y), 0u) << x << "," << y;
    }
}

TEST(MemorySurface, FillRectExcludesRightAndBottomAndClips)
{
    MemorySurface s(6, 4);
    s.FillRect(TRect{1, 1, 3, 3}, 0xFF0000);
    int filled = 0;
    for (uint32_t p : s.Pixels())
        filled += p == 0xFF0000;
    // The rect {1,1,3,3} leaves out column 3 and row 3, so 2 columns by 2 rows gives 4 pixels.
    EXPECT_EQ(filled, 4);
    EXPECT_EQ(s.Pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(s.Pixel(3, 2), 0u);
    EXPECT_EQ(s.Pixel(2, 3), 0u);
    s.FillRect(TRect{-5, -5, 100, 100}, 0x00FF00); // no write outside the buffer (ASan)
    // On the 6x4 buffer, (5,3) is the last pixel. Reading (6,3), just past the width, is expected
    // to give 0.
    EXPECT_EQ(s.Pixel(5, 3), 0x00FF00u);
    EXPECT_EQ(s.Pixel(6, 3), 0u);
}

// Counts paints and records text metrics so the test can see what Paint did.
class Painted : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int paints = 0;
    TSize measured;

protected:
    void Paint() override
    {
        ++paints;
        TCustomControl::Paint();
        Canvas().Pen.Color = clWindowText;
        Canvas().MoveTo(0, 0);
        Canvas().LineTo(Width(), 0);
        // Measured while Paint runs, so the metrics can be read once Invalidate returns.
        measured = {Canvas().TextWidth(u"abc"), Canvas().TextHeight(u"abc")};
    }
};

TEST(CustomControl, InvalidatePaintsWithSystemColoursResolved)
{
    TForm form(nullptr);
    auto* c = new Painted(&form);
    c->SetParent(&form);
    c->SetBounds(0, 0, 10, 4);
    // The test expects a paint right after Invalidate, with no message processing in between.
    c->Invalidate();
    EXPECT_EQ(c->paints, 1);
    // 11 / 2 + 1 gives 6 per character, so "abc" is 18 wide.
    EXPECT_EQ(c->measured.cx, 3 * (11 / 2 + 1));
    EXPECT_EQ(c->measured.cy, 13);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0u);
    // With the 0x80 high byte set, the colour resolves through SysColor of its low byte. A plain
    // RGB value, as on the next line, passes through unchanged.
    EXPECT_EQ(ColorToRGB(0x80123456u | 0), SysColor(0x56));
    EXPECT_EQ(ColorToRGB(0x00ABCDEF), 0xABCDEFu);
}

TEST(Bitmap, CanvasDrawsIntoItsPixels)
{
    TBitmap bmp;
    bmp.SetSize(4, 3);
    EXPECT_EQ(bmp.Width(), 4);
    bmp.Canvas().Brush.Color = 0x0000FF;
    bmp.Canvas().FillRect(TRect{0, 0, 4, 3});
    // A system colour is stored resolved and reads back as 0xF0F0F0.
    bmp.Canvas().SetPixel(1, 1, clBtnFace);
    EXPECT_EQ(bmp.Canvas().Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(bmp.Canvas().Pixel(1, 1), 0xF0F0F0u);
}

TEST(PostedWork, RunsInOrderAtNextProcessingAndCanBeCancelled)
{
    std::vector<int> ran;
    int a = 0, b = 0;
    headless::Post(&a, [&] { ran.push_back(1); });
    headless::Post(&b, [&] { ran.push_back(2); });
    headless::Post(&a, [&] { ran.push_back(3); });
    // Cancelling by key b drops only the work posted under b. Nothing runs before RunPosted.
    headless::CancelPosted(&b);
    EXPECT_TRUE(ran.empty());
    headless::RunPosted();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // Work runs once: a second pass finds nothing left.
    headless::RunPosted();
    EXPECT_EQ(ran.size(), 2u);
}

TEST(PostedWork, WorkThatThrowsEndsAloneAndTheRestRuns)
{
    std::vector<int> ran;
    int key = 0;
    headless::Post(&key, [&] { ran.push_back(1); });
    // The throwing middle item must not escape ProcessMessages or stop item 3 from running.
    headless::Post(&key, [] { throw std::bad_alloc(); });
    headless::Post(&key, [&] { ran.push_back(3); });
    EXPECT_NO_THROW(kv::ui::Application().ProcessMessages());
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(PostedWork, ReleasedFormIsGoneAfterProcessing)
{
    bool destroyed = false;
    struct Watched : TForm {
        bool* flag;
        Watched(bool* f) : TForm(nullptr), flag(f) {}
        ~Watched() override { *flag = true; }
    };
    auto* form = new Watched(&destroyed);
    // Release defers the deletion, so the destructor runs only inside RunPosted.
    form->Release();
    EXPECT_FALSE(destroyed);
    headless::RunPosted();
    EXPECT_TRUE(destroyed);
}

TEST(RadioButtons, CheckingOneUnchecksItsSiblings)
{
    TForm form(nullptr);
    TRadioButton* r[3];
    for (auto*& b : r) {
        b = new TRadioButton(&form);
        b->SetParent(&form);
    }
    // A checked check box on the same parent must not be affected by the radio buttons.
    auto* box = new TCheckBox(&form);
    box->SetParent(&form);
    box->SetChecked(true);
    r[0]->SetChecked(true);
    r[2]->UserClick();
    EXPECT_FALSE(r[0]->Checked());
    EXPECT_FALSE(r[1]->Checked());
    EXPECT_TRUE(r[2]->Checked());
    EXPECT_TRUE(box->Checked()) << "a check box is no radio sibling";
}

TEST(RadioGroup, ItemsMakeButtonsAndItemIndexSelectsOne)
{
    TForm form(nullptr);
    auto* group = new TRadioGroup(&form);
    group->SetParent(&form);
    group->SetBounds(0, 0, 100, 80);
    group->Items().Assign({u"One", u"Two", u"Three"});
    ASSERT_EQ(group->ButtonCount(), 3);
    EXPECT_EQ(group->Buttons(1)->Text(), u"Two");
    // A new group selects nothing, so the index is -1.
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetItemIndex(2);
    EXPECT_EQ(group->ItemIndex(), 2);
    group->Buttons(0)->UserClick();
    EXPECT_EQ(group->ItemIndex(), 0);
    group->Items().Add(u"Four");
    EXPECT_EQ(group->ButtonCount(), 4);
    EXPECT_EQ(group->ItemIndex(), 0) << "the selection survives a new item";
}

TEST(ItemsControls, ItemIndexStaysInRange)
{
    TForm form(nullptr);
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    for (TItemsControl* c : std::initializer_list<TItemsControl*>{list, combo}) {
        c->Items().Assign({u"a", u"b"});
        c->SetItemIndex(1);
        EXPECT_EQ(c->ItemIndex(), 1);
        // An index past the last item gives -1 rather than being clamped.
        c->SetItemIndex(2);
        EXPECT_EQ(c->ItemIndex(), -1);
        c->SetItemIndex(1);
        // Replacing the items with one entry leaves index 1 out of range, so it reads -1.
        c->Items().Assign({u"only"});
        EXPECT_EQ(c->ItemIndex(), -1);
    }
    combo->Items().Assign({u"x", u"y"});
    combo->SetItemIndex(1);
    // The combo's text follows the selected item.
    EXPECT_EQ(combo->Text(), u"y");
}

} // namespace
} // namespace kv::ui
