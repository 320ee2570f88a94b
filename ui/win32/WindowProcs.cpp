// Window procedures of our own classes: forms and custom-painted controls.
#include <map>
#include <vector>

#include "ui/Button.h"
#include "ui/CustomControl.h"
#include "ui/Form.h"
#include "ui/SysColors.h"
#include "ui/win32/Barrier.h"
#include "ui/win32/GdiSurface.h"
#include "ui/win32/Module.h"
#include "ui/win32/Win32Peer.h"

namespace kv::ui::win32 {

// Hands out one brush per RGB value and keeps it in the cache, so callers such as the WM_CTLCOLOR
// handlers can return it to the system without ever deleting it.
HBRUSH SolidBrush(TColor color)
{
    // Keyed by the resolved RGB, so two TColor values that map to the same RGB share one brush.
    static std::map<COLORREF, Brush> brushes;
    const COLORREF rgb = ColorToRGB(color);
    // operator[] inserts an empty Brush on first use, and the check below then creates it; if
    // CreateSolidBrush fails, the entry stays empty and the next call tries again.
    Brush& brush = brushes[rgb];
    if (!brush.Get())
        brush.Reset(::CreateSolidBrush(rgb));
    return brush.Get();
}

namespace {

// Windowless children of a window, in the order they were parented.
std::vector<TGraphicControl*> GraphicChildren(TWinControl& parent)
{
    // Hidden children are skipped, and the order of parenting means later children paint over
    // earlier ones.
    std::vector<TGraphicControl*> children;
    for (int32_t i = 0; i < parent.ControlCount(); ++i)
        if (auto* g = dynamic_cast<TGraphicControl*>(parent.Controls(i)); g && g->Visible())
            children.push_back(g);
    return children;
}

// The background, except where an opaque windowless child paints over it.
void EraseWith(HWND hwnd, HDC dc, TWinControl& control)
{
    // The clip exclusions below are undone by RestoreDC, so they do not stay on the device context
    // after erasing.
    const int saved = ::SaveDC(dc);
    for (TGraphicControl* g : GraphicChildren(control))
        if (g->Opaque()) {
            // A child with bounds (10,10,60,30) leaves that rectangle unfilled, so the background
            // is not drawn there only to be painted over.
            const TRect b = g->BoundsRect();
            ::ExcludeClipRect(dc, b.Left, b.Top, b.Right, b.Bottom);
        }
    RECT r{};
    ::GetClientRect(hwnd, &r);
    ::FillRect(dc, &r, SolidBrush(control.Color()));
    ::RestoreDC(dc, saved);
}

void PaintWindowless(HWND hwnd, TWinControl& control)
{
    PAINTSTRUCT ps{};
    // BeginPaint validates the update region; without it the system keeps sending WM_PAINT.
    HDC dc = ::BeginPaint(hwnd, &ps);
    for (TGraphicControl* g : GraphicChildren(control))
        PaintGraphicOn(dc, *g);
    ::EndPaint(hwnd, &ps);
}

// The parent passes an owner-drawn button's draw request back to it.
bool OnDrawItem(const DRAWITEMSTRUCT& item)
{
    // ControlOf gives null for windows not ours, and only button draw requests are handled;
    // anything else falls back to the default procedure.
    auto* button = dynamic_cast<TButton*>(ControlOf(item.hwndItem));
    if (!button || item.CtlType != ODT_BUTTON)
        return false;
    // The surface spans the item rectangle's width and height.
    GdiSurface surface(item.hDC, item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top);
    button->DrawItem(TDrawItem{item.itemState, &surface});
    return true;
}

bool OnMeasureItem(HWND parent, MEASUREITEMSTRUCT& item)
{
    // WM_MEASUREITEM carries no window handle, so the child is found by its CtlID among the
    // parent's children.
    auto* button = dynamic_cast<TButton*>(ControlOf(::GetDlgItem(parent, static_cast<int>(item.CtlID))));
    if (!button)
        return false;
    int32_t width = 0, height = 0;
    button->MeasureItem(width, height);
    item.itemWidth = static_cast<UINT>(width);
    item.itemHeight = static_cast<UINT>(height);
    return true;
}

// A child's notification: a click on a button runs its control's click event.
void OnCommand(WPARAM wParam, LPARAM lParam)
{
    // For a control notification, lParam is the child's handle; FormMessage already drops the menu
    // and accelerator commands, whose lParam is zero.
    auto* control = ControlOf(reinterpret_cast<HWND>(lParam));
    if (!control || HIWORD(wParam) != BN_CLICKED)
        return;
    // Only button kinds react; notifications from other children are ignored.
    if (dynamic_cast<TButton*>(control) || dynamic_cast<TButtonControl*>(control))
        control->Click();
}

LRESULT OnCtlColor(HWND child, HDC dc)
{
    auto* control = ControlOf(child);
    // Children not ours get the system button face and window text colours.
    const TColor color = control ? control->Color() : clBtnFace;
    ::SetBkColor(dc, ColorToRGB(color));
    ::SetTextColor(dc, ColorToRGB(control ? control->Font().Color : clWindowText));
    // The brush belongs to SolidBrush's cache and stays valid after this returns.
    return reinterpret_cast<LRESULT>(SolidBrush(color));
}

LRESULT FormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages for a window with no form behind it go straight to the default procedure.
    auto* form = dynamic_cast<TForm*>(ControlOf(hwnd));
    if (!form)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        if (lParam)
            OnCommand(wParam, lParam);
        return 0;
    case WM_CLOSE:
        form->Close();
        return 0;
    case WM_ERASEBKGND:
        EraseWith(hwnd, reinterpret_cast<HDC>(wParam), *form);
        // Nonzero tells the system the background is erased.
        return 1;
    case WM_PAINT:
        PaintWindowless(hwnd, *form);
        return 0;
    case WM_DRAWITEM:
        if (OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_MEASUREITEM:
        if (OnMeasureItem(hwnd, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return OnCtlColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
        // Keep the focused control across deactivation, as dialogs do.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // On deactivation the focused control is remembered only if it belongs to this form;
            // on activation it gets focus back, and returning 0 keeps DefWindowProc from focusing
            // the form window itself.
            if (auto* focused = ControlOf(::GetFocus()); focused && focused != form && focused->ParentForm() == form)
                form->SetActiveControl(focused);
        } else if (auto* active = form->ActiveControl(); active && active->CanFocus()) {
            active->SetFocus();
            return 0;
        }
        break;
    case kReleaseMessage:
        form->HandleRelease(); // may destroy this window; nothing of it is touched after this
        return 0;
    case WM_DESTROY:
        // Runs before DefWindowProc, while the window's text and state can still be read.
        KeepValuesOf(hwnd);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CustomControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* control = dynamic_cast<TCustomControl*>(ControlOf(hwnd));
    if (!control)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    // The control sees each message first; when its WndProc handles one, its Result is returned
    // and nothing below runs.
    TMessage m{message, wParam, lParam, 0};
    if (control->WndProc(m))
        return m.Result;
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // Paint covers the whole control
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = ::BeginPaint(hwnd, &ps);
        RECT r{};
        ::GetClientRect(hwnd, &r);
        GdiSurface surface(dc, r.right, r.bottom);
        control->PaintOn(surface);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        // A control that wants double clicks leaves them to the default procedure; otherwise the
        // double click counts as a second press.
        if (control->DoubleClicks())
            break;
        [[fallthrough]]; // a second click
    case WM_LBUTTONDOWN:
        ::SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP: {
        const bool captured = ::GetCapture() == hwnd;
        if (captured)
            ::ReleaseCapture();
        // The casts to short sign-extend the coordinates, so a release left of the control reads
        // 0xFFF6 as -10, which falls outside the rectangle.
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT r{};
        ::GetClientRect(hwnd, &r);
        // A click needs both a press that began here and a release inside the client area.
        if (captured && ::PtInRect(&r, p))
            control->Click();
        return 0;
    }
    case WM_CHAR: {
        // wParam holds one UTF-16 unit, so a surrogate pair arrives as two calls.
        auto key = static_cast<char16_t>(wParam);
        control->KeyPress(key);
        return 0;
    }
    case WM_DESTROY:
        KeepValuesOf(hwnd);
        break;
    case WM_SETFOCUS:
        control->DoEnter();
        return 0;
    case WM_KILLFOCUS:
        control->DoExit();
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Procedure registered for form windows; the message is handled inside CatchAll, which is
    // given the window and the message.
    return CatchAll(hwnd, message, [&] { return FormMessage(hwnd, message, wParam, lParam); });
}

LRESULT CALLBACK CustomControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CatchAll(hwnd, message, [&] { return CustomControlMessage(hwnd, message, wParam, lParam); });
}

} // namespace kv::ui::win32
