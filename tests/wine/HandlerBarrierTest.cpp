// What a handler throws stays in the library: a window procedure that the
// system calls (through SendMessage, a button's notification or a paint)
// catches it at its edge, and the windows go on working afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "ui/win32/WindowsApi.h"

#include "PluginLibrary.h"
#include "controls/FCButton.h"
#include "ui/CustomControl.h"
#include "ui/Form.h"

namespace kv {
namespace {

// A custom-painted control whose painting fails while it is told to.
class FailingPaint : public ui::TCustomControl {
public:
    using ui::TCustomControl::TCustomControl;
    bool fail = false;
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        if (fail)
            throw std::bad_alloc();
        ui::TCustomControl::Paint();
    }
};

struct Dialog {
    ui::TForm form{nullptr};
    TXMButton* button;
    FailingPaint* painted;
    bool throwOnClick = true;
    int clicks = 0;

    Dialog()
    {
        form.SetClientSize(200, 100);
        button = new TXMButton(&form);
        button->SetParent(&form);
        button->SetBounds(10, 10, 80, 29);
        button->SetCaption(u"Throws");
        button->OnClick = [this](ui::TObject*) {
            ++clicks;
            if (throwOnClick)
                throw std::bad_alloc();
        };
        painted = new FailingPaint(&form);
        painted->SetParent(&form);
        painted->SetBounds(100, 10, 50, 50);
        form.Show();
        test::PumpMessages();
    }
    static HWND Hwnd(ui::TWinControl* c) { return static_cast<HWND>(c->Handle()); }
};

TEST(HandlerBarrier, ThrowingClickEndsInTheWindowProcedure)
{
    Dialog d;
    // The button notifies the form inside the system's button procedure.
    ::SendMessageW(Dialog::Hwnd(d.button), BM_CLICK, 0, 0);
    EXPECT_EQ(d.clicks, 1);
    d.throwOnClick = false;
    ::SendMessageW(Dialog::Hwnd(d.button), BM_CLICK, 0, 0);
    EXPECT_EQ(d.clicks, 2) << "the button still works";
}

TEST(HandlerBarrier, ThrowingPaintIsNotAskedForAgainAndAgain)
{
    Dialog d;
    HWND w = Dialog::Hwnd(d.painted);
    d.painted->fail = true;
    const int before = d.painted->paints;
    ::InvalidateRect(w, nullptr, TRUE);
    ::UpdateWindow(w);
    EXPECT_EQ(d.painted->paints, before + 1);
    EXPECT_FALSE(::GetUpdateRect(w, nullptr, FALSE)) << "the failed paint left the area to paint";
    d.painted->fail = false;
    ::InvalidateRect(w, nullptr, TRUE);
    ::UpdateWindow(w);
    EXPECT_EQ(d.painted->paints, before + 2) << "painting still works";
}

} // namespace
} // namespace kv
