/*
 * Keeps a real window in step with each windowed control. A peer creates its window from the
 * control's style, links the window to the control through its user data and to the peer through a
 * window property, and subclasses system-class children so that the control's WndProc sees their
 * messages first. When the system destroys a window before its peer, the text, check state and
 * selection are copied into kept_, the handle is forgotten, and later reads and writes of those
 * values use the copy. A form's peer also registers the form for dialog-key handling.
 */
#include "ui/win32/Win32Peer.h"

#include <string>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/win32/Barrier.h"
#include "ui/win32/GdiSurface.h"
#include "ui/win32/Module.h"
#include "ui/win32/WindowStyles.h"

namespace kv::ui::win32 {
namespace {

// The window's peer, for the values it keeps when the system destroys the window.
constexpr wchar_t kPeerProperty[] = L"KelvoranPeer";

// No copy is made: this relies on wchar_t being 16 bits, as on Windows, and the pointer lives only
// as long as text does.
const wchar_t* Wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The system's classes hand a control its messages first.
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const wchar_t* const kOldProc = L"KelvoranSystemProc";
    // The system class's own procedure, stored by Subclass; each message the control does not
    // handle goes on to it.
    auto old = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kOldProc));
    // The values are copied while the window still exists; KeepValuesOf only acts when the control
    // link is still set.
    if (message == WM_DESTROY)
        KeepValuesOf(hwnd);
    // The original procedure is put back on the last message; that message itself still goes to
    // the old procedure below.
    if (message == WM_NCDESTROY) {
        ::RemovePropW(hwnd, kOldProc);
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    } else if (TWinControl* control = ControlOf(hwnd)) {
        TMessage m{message, wParam, lParam, 0};
        bool handled = false;
        // If the handler throws, CatchAll yields 0 and handled stays false, so the system
        // procedure also gets the message.
        const LRESULT result = CatchAll(hwnd, message, [&] {
            handled = control->WndProc(m);
            return m.Result;
        });
        if (handled)
            return result;
    }
    return ::CallWindowProcW(old, hwnd, message, wParam, lParam);
}

void Subclass(HWND hwnd)
{
    // The property name must match the one SubclassProc reads.
    const LONG_PTR old = ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
    ::SetPropW(hwnd, L"KelvoranSystemProc", reinterpret_cast<HANDLE>(old));
}

// Child identifiers for controls not given one, unique in the process; clear
// of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape,
// and of the identifiers the dialog gives its controls.
UINT_PTR NextChildId()
{
    static UINT_PTR next = 1000;
    return next++;
}

HWND CreateFor(TWinControl& control)
{
    const auto* form = dynamic_cast<TForm*>(&control);
    // Only a form passes its stay-on-top setting into the style.
    const SystemStyle s = StyleOf(control.Style(), form && form->StayOnTop());
    DWORD style = s.style;
    // A form is created hidden and shown by Show; a child appears at once when its control is
    // visible.
    if (!form && control.Visible())
        style |= WS_VISIBLE;
    if (!control.Enabled())
        style |= WS_DISABLED;
    // A form is owned by the application's owner window; a child needs a parent whose window
    // already exists, so parents are created before their children.
    const HWND parent = form ? static_cast<HWND>(Application().OwnerWindow())
                             : static_cast<HWND>(control.Parent()->Handle());
    const TRect r = control.BoundsRect();
    const std::u16string text = control.Text();
    // A child window's menu argument is its identifier: the one the control
    // was given, else one of the process's own.
    const auto id = reinterpret_cast<HMENU>(form ? 0 : control.ControlId() != 0 ? static_cast<UINT_PTR>(control.ControlId()) : NextChildId());
    HWND hwnd = ::CreateWindowExW(s.exStyle, s.className, Wide(text), style, r.Left, r.Top, r.Width(), r.Height(),
                                  parent, id, ModuleInstance(), nullptr);
    // On failure the peer has no window; the methods that check Hwnd() then do nothing or return
    // nullopt.
    if (!hwnd)
        return nullptr;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    // Forms and custom controls are not subclassed; the other kinds are of system classes, whose
    // messages reach the control only through SubclassProc.
    if (!form && control.Style().kind != WindowKind::Custom)
        Subclass(hwnd);
    return hwnd;
}

} // namespace

TWinControl* ControlOf(HWND hwnd)
{
    // Null once Window::Reset has cleared the link.
    return reinterpret_cast<TWinControl*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void KeepValuesOf(HWND hwnd)
{
    // RemovePropW reads and removes the pointer in one step, so a second call for the same window
    // finds nothing.
    auto* peer = static_cast<Win32Peer*>(::RemovePropW(hwnd, kPeerProperty));
    // Our own destruction clears the control link first: only the system's
    // destruction reaches the peer.
    if (peer && ControlOf(hwnd))
        peer->WindowDestroyed();
}

void Win32Peer::WindowDestroyed()
{
    // Runs once: a second call, or one with no window, changes nothing.
    if (kept_ || !Hwnd())
        return;
    // kept_ is still empty here, so these read the live window; each is nullopt where the value
    // does not apply to this kind of control.
    Kept kept{Text(), Checked(), ItemIndex()};
    kept_ = std::move(kept);
    // Forget, not Reset: the system is already destroying the window.
    window_.Forget();
}

Win32Peer::Win32Peer(TWinControl& control) : control_(control), window_(CreateFor(control))
{
    // Lets KeepValuesOf find this peer from the handle alone.
    if (Hwnd())
        ::SetPropW(Hwnd(), kPeerProperty, static_cast<HANDLE>(this));
    // SetFont returns at once for a form or a failed window.
    SetFont();
    if (IsForm())
        dialogKeys_.Attach(Hwnd());
}

void PaintGraphicOn(HDC dc, TGraphicControl& control)
{
    const TRect r = control.BoundsRect();
    // SaveDC and RestoreDC undo the origin and clip changes, leaving the caller's DC as it was.
    const int saved = ::SaveDC(dc);
    ::SetViewportOrgEx(dc, r.Left, r.Top, nullptr); // the control's own coordinates
    ::IntersectClipRect(dc, 0, 0, r.Width(), r.Height());
    // With the origin moved, drawing at 0,0 lands at the control's corner: bounds (10,20)-(110,70)
    // give a 100 by 50 surface placed at (10,20) in the window.
    GdiSurface surface(dc, r.Width(), r.Height());
    control.PaintOn(surface);
    ::RestoreDC(dc, saved);
}

bool Win32Peer::IsForm() const
{
    return control_.Style().kind == WindowKind::Form;
}

bool Win32Peer::IsList() const
{
    return control_.Style().kind == WindowKind::ListBox;
}

void Win32Peer::UpdateStyle()
{
    const auto* form = dynamic_cast<TForm*>(&control_);
    const SystemStyle s = StyleOf(control_.Style(), form && form->StayOnTop());
    // The visible and disabled bits follow SetVisible and SetEnabled, so they are carried over;
    // the frame change that follows makes the system apply the new style.
    const LONG_PTR kept = ::GetWindowLongPtrW(Hwnd(), GWL_STYLE) & (WS_VISIBLE | WS_DISABLED);
    ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, static_cast<LONG_PTR>(s.style) | kept);
    // An edit's read-only state changes only by this message, not by the style bits.
    if (control_.Style().kind == WindowKind::Edit || control_.Style().kind == WindowKind::Memo)
        ::SendMessageW(Hwnd(), EM_SETREADONLY, control_.Style().readOnly, 0);
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32Peer::SetBounds(const TRect& bounds)
{
    // A form takes only its position from the bounds; its size comes from SetClientSize, which
    // adds the frame.
    if (IsForm())
        ::SetWindowPos(Hwnd(), nullptr, bounds.Left, bounds.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        ::MoveWindow(Hwnd(), bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), TRUE);
}

void Win32Peer::SetText(const std::u16string& text)
{
    // Once the system has destroyed the window, writes go to the kept copy.
    if (kept_) {
        kept_->text = text;
        return;
    }
    ::SetWindowTextW(Hwnd(), Wide(text));
}

void Win32Peer::AppendText(const std::u16string& text)
{
    if (kept_) {
        // Only present kept text grows; nullopt stays nullopt.
        if (kept_->text)
            *kept_->text += text;
        return;
    }
    // Appending is typed-in text to the control, so its limit applies: lift it.
    ::SendMessageW(Hwnd(), EM_SETLIMITTEXT, 0, 0);
    // Collapsing the selection to the end makes the replacement an insertion there: with 12
    // characters both ends of the selection are 12.
    const int end = ::GetWindowTextLengthW(Hwnd());
    ::SendMessageW(Hwnd(), EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    ::SendMessageW(Hwnd(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(text)));
}

std::optional<std::u16string> Win32Peer::Text() const
{
    if (kept_)
        return kept_->text;
    if (!Hwnd())
        return std::nullopt;
    // One more for the terminator; n, the count actually copied, decides the length, and a failure
    // gives empty text, not nullopt.
    std::wstring buffer(static_cast<size_t>(::GetWindowTextLengthW(Hwnd())) + 1, L'\0');
    const int n = ::GetWindowTextW(Hwnd(), buffer.data(), static_cast<int>(buffer.size()));
    return std::u16string(buffer.begin(), buffer.begin() + (n > 0 ? n : 0));
}

void Win32Peer::SetVisible(bool visible)
{
    // A form is shown and hidden by Show and Hide; SW_SHOWNA shows a child without activating it.
    if (!IsForm())
        ::ShowWindow(Hwnd(), visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Peer::SetEnabled(bool enabled)
{
    ::EnableWindow(Hwnd(), enabled);
}

void Win32Peer::SetFont()
{
    if (IsForm() || !Hwnd())
        return;
    // WM_SETFONT does not take ownership of the font; font_ owns it for the window to draw with.
    font_ = CreateFontFor(control_.Font());
    ::SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

void Win32Peer::SetFocus()
{
    ::SetFocus(Hwnd());
}

std::optional<bool> Win32Peer::Focused() const
{
    // Never nullopt: without a window the answer is false.
    return Hwnd() && ::GetFocus() == Hwnd();
}

void Win32Peer::SetChecked(bool checked)
{
    if (kept_) {
        // A kept check state that is nullopt belongs to a control without one, and stays so.
        if (kept_->checked)
            kept_->checked = checked;
        return;
    }
    ::SendMessageW(Hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::optional<bool> Win32Peer::Checked() const
{
    if (kept_)
        return kept_->checked;
    if (!Hwnd() || control_.Style().ownerDraw)
        return std::nullopt; // an owner-drawn button keeps its state in the control
    return ::SendMessageW(Hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Peer::SetItems(const std::vector<std::u16string>& items)
{
    ::SendMessageW(Hwnd(), IsList() ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
    // IsList picks the list-box messages; any other kind is sent combo-box messages.
    for (const auto& item : items)
        ::SendMessageW(Hwnd(), IsList() ? LB_ADDSTRING : CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
}

void Win32Peer::SetItemIndex(int32_t index)
{
    if (kept_) {
        // As with the check state, only a present kept index is updated.
        if (kept_->itemIndex)
            kept_->itemIndex = index;
        return;
    }
    ::SendMessageW(Hwnd(), IsList() ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::optional<int32_t> Win32Peer::ItemIndex() const
{
    if (kept_)
        return kept_->itemIndex;
    // Only list and combo boxes report an index; the system answers -1 when nothing is selected.
    if (!Hwnd() || !(IsList() || control_.Style().kind == WindowKind::ComboBox))
        return std::nullopt;
    return static_cast<int32_t>(::SendMessageW(Hwnd(), IsList() ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
}

void Win32Peer::PlaceAfter(WindowPeer* previous)
{
    // A previous peer without a window gives a null handle, which SetWindowPos reads as HWND_TOP,
    // the same as no previous peer.
    const HWND after = previous ? static_cast<HWND>(previous->Handle()) : HWND_TOP;
    ::SetWindowPos(Hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Peer::Invalidate()
{
    if (!Hwnd())
        return; // a null window would stand for the whole screen
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

void Win32Peer::Repaint()
{
    // UpdateWindow paints at once rather than at the next paint cycle.
    if (!Hwnd())
        return;
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
    ::UpdateWindow(Hwnd());
}

void Win32Peer::PaintChild(TGraphicControl& child, bool now)
{
    if (!Hwnd())
        return;
    if (!now) {
        const TRect b = child.BoundsRect();
        const RECT r{b.Left, b.Top, b.Right, b.Bottom};
        ::InvalidateRect(Hwnd(), &r, child.Opaque() ? FALSE : TRUE);
        return;
    }
    if (!::IsWindowVisible(Hwnd()))
        return; // painted when shown
    // Drawn directly, outside WM_PAINT, on a DC released to the same window.
    HDC dc = ::GetDC(Hwnd());
    PaintGraphicOn(dc, child);
    ::ReleaseDC(Hwnd(), dc);
}

std::optional<intptr_t> Win32Peer::Perform(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Also nullopt after the system destroyed the window, since the handle is then forgotten.
    if (!Hwnd())
        return std::nullopt;
    return ::SendMessageW(Hwnd(), message, wParam, lParam);
}

void Win32Peer::SetClientSize(int32_t width, int32_t height)
{
    // AdjustWindowRectEx grows the client rectangle by the frame of the current styles: a frame of
    // 8 pixels at left, right and bottom and 31 at top turns 300 by 200 into 316 by 239.
    RECT r{0, 0, width, height};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongPtrW(Hwnd(), GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE)));
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Peer::SetTopMost(bool topMost)
{
    ::SetWindowPos(Hwnd(), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::optional<std::pair<int32_t, int32_t>> Win32Peer::ScreenOrigin() const
{
    RECT r{};
    // Screen coordinates of the outer frame, not the client area.
    if (!::GetWindowRect(Hwnd(), &r))
        return std::nullopt;
    return std::make_pair(static_cast<int32_t>(r.left), static_cast<int32_t>(r.top));
}

void Win32Peer::CenterOnScreen()
{
    RECT r{};
    ::GetWindowRect(Hwnd(), &r);
    // Centred on the primary screen: a 1920-wide screen and a 400-wide window give x = 760.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    ::SetWindowPos(Hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Peer::Show()
{
    ::ShowWindow(Hwnd(), SW_SHOWNORMAL);
}

void Win32Peer::Hide()
{
    ::ShowWindow(Hwnd(), SW_HIDE);
}

bool Win32Peer::PostRelease()
{
    // False when there is no window or the post fails; the caller then releases the form itself.
    return Hwnd() && ::PostMessageW(Hwnd(), kReleaseMessage, 0, 0);
}

} // namespace kv::ui::win32
