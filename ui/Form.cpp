/*
 * TForm is a top-level window control whose form peer is created hidden in the constructor. On the
 * first Show it applies the tab order and, for poScreenCenter, centres itself, and every Show then
 * gives focus to the active control or to the first tab stop. Release either posts the release
 * through the peer or handles it at once. While an EventScope counts an event in progress,
 * deletion is deferred until the outermost scope ends, which then calls Release again.
 */
#include "ui/Form.h"

#include <algorithm>
#include <vector>

namespace kv::ui {

TForm::TForm(TComponent* owner) : TWinControl(owner, WindowKind::Form)
{
    auto peer = CreateFormPeer(*this); // made hidden
    formPeer_ = peer.get();
    AdoptPeer(std::move(peer));
    SetVisible(false);
}

TForm::~TForm()
{
    // Controls go before the form's own window, while it still exists.
    activeControl_ = nullptr;
    DestroyComponents();
    DestroyHandles();
}

void TForm::SetClientSize(int32_t width, int32_t height)
{
    clientWidth_ = width;
    clientHeight_ = height;
    formPeer_->SetClientSize(width, height);
}

int32_t TForm::ScreenLeft() const
{
    const auto origin = formPeer_->ScreenOrigin();
    return origin ? origin->first : Left();
}

int32_t TForm::ScreenTop() const
{
    const auto origin = formPeer_->ScreenOrigin();
    return origin ? origin->second : Top();
}

void TForm::SetStayOnTop(bool stayOnTop)
{
    stayOnTop_ = stayOnTop;
    formPeer_->SetTopMost(stayOnTop);
}

void TForm::Show()
{
    if (!shownBefore_) {
        shownBefore_ = true;
        ApplyTabOrder();
        if (position_ == TPosition::poScreenCenter)
            formPeer_->CenterOnScreen();
    }
    SetVisible(true);
    // The first tab stop is used when there is no active control or it cannot take focus.
    TWinControl* focus = activeControl_ && activeControl_->CanFocus() ? activeControl_ : FirstTabStop();
    if (focus)
        focus->SetFocus();
}

void TForm::Close()
{
    Hide();
}

void TForm::Release()
{
    if (!formPeer_->PostRelease())
        HandleRelease(); // may delete this form: nothing of it is touched afterwards
}

void TForm::HandleRelease()
{
    // If Release is called twice inside one handler, the first call sets releaseDeferred_ and
    // calls ReleaseWaiting, and the second only returns; the outermost EventScope then releases
    // the form once.
    if (eventDepth_ > 0) {
        const bool first = !releaseDeferred_;
        releaseDeferred_ = true;
        if (first)
            ReleaseWaiting();
        return;
    }
    delete this;
}

TForm::EventScope::EventScope(TForm* form) : form_(form)
{
    if (form_)
        ++form_->eventDepth_;
}

TForm::EventScope::~EventScope()
{
    // The form is released only when the depth falls back to zero and a release was deferred
    // meanwhile.
    if (!form_ || --form_->eventDepth_ > 0 || !form_->releaseDeferred_)
        return;
    form_->releaseDeferred_ = false;
    form_->Release();
}

void TForm::VisibleChanged()
{
    if (Visible())
        formPeer_->Show();
    else
        formPeer_->Hide();
}

void TForm::ColorChanged()
{
    formPeer_->Invalidate();
}

TWinControl* TForm::FirstTabStop() const
{
    std::vector<TWinControl*> stops;
    for (int32_t i = 0; i < ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(Controls(i)); w && w->TabStop() && w->CanFocus())
            stops.push_back(w);
    // min_element keeps the first of equal TabOrder values, so a tie goes to the control with the
    // lower index.
    auto first = std::min_element(stops.begin(), stops.end(),
                                  [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return first == stops.end() ? nullptr : *first;
}

} // namespace kv::ui
