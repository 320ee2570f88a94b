/*
 * The headless backend of the application object: message boxes are recorded and answered rather
 * than shown, and processing messages runs the posted work queue, which holds form releases.
 */
#include "ui/Application.h"
#include "ui/headless/MessageBoxLog.h"
#include "ui/headless/PostedWork.h"

namespace kv::ui {
namespace headless {

std::vector<RecordedMessageBox>& RecordedMessageBoxes()
{
    static std::vector<RecordedMessageBox> boxes;
    return boxes;
}

int32_t& MessageBoxAnswer()
{
    static int32_t answer = 1;
    return answer;
}

} // namespace headless

namespace backend {

void Startup()
{
    headless::Startup();
    headless::RecordedMessageBoxes();
}

void NotifyOwner(void*, const char16_t*, intptr_t) {}

bool ProcessMessages()
{
    headless::RunPosted();
    return false;
}

int32_t MessageBox(void* ownerWindow, const std::u16string& text, const std::u16string& caption, uint32_t flags)
{
    // The record lists caption before text, the reverse of this function's parameters.
    headless::RecordedMessageBoxes().push_back({ownerWindow, caption, text, flags});
    return headless::MessageBoxAnswer();
}

} // namespace backend
} // namespace kv::ui
