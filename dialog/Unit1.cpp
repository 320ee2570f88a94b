/*
 * Builds the dialog in code and ties its saved settings to the user's temporary folder. The
 * constructor sets the form's look, places the controls, then runs FormCreate, which loads the
 * settings only when the folder is usable; the destructor's FormDestroy saves them under the same
 * rule. Close and ReleaseWaiting both reach StopTool, which acts only while running_ is set.
 */
#include "dialog/Unit1.h"

#include <type_traits>

#include "dialog/DialogIdentity.h"
#include "base/LibBase.h"
#include "dialog/Messages.h"
#include "os/Process.h"
#include "os/TempDirectory.h"

namespace kv {
namespace {

namespace id = dialog_identity;

// Creates a control owned by and shown on the form; only window controls take the identity's id,
// and an empty identity text leaves the control's own text in place.
template <class T>
T* Place(TForm1* form, const id::ControlIdentity& identity, int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto* control = new T(form);
    control->SetName(identity.name);
    if constexpr (std::is_base_of_v<ui::TWinControl, T>)
        control->SetControlId(identity.id);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    if (*identity.text)
        control->SetText(identity.text);
    return control;
}

// The log line for a temporary folder that cannot be used, or empty.
std::u16string TempFolderLine(const os::TempFolderQuery& temp)
{
    switch (temp.refusal) {
    case os::TempRefusal::None:
        return {};
    case os::TempRefusal::NoPath:
        return msg::kTempNoFolder;
    case os::TempRefusal::CannotMake:
        return msg::kTempCannotMake + temp.folder;
    case os::TempRefusal::NotAFolder:
        return msg::kTempNotAFolder + temp.folder;
    case os::TempRefusal::OtherOwner:
        return msg::kTempOtherOwner + temp.folder;
    case os::TempRefusal::OpenToOthers:
        break;
    }
    // Reached for OpenToOthers and for any value the cases do not list.
    return msg::kTempOpenToOthers + temp.folder;
}

} // namespace

TForm1::TForm1(ui::TComponent* owner) : ui::TForm(owner)
{
    SetName(id::kFormName);
    SetText(id::kCaption);
    SetColor(ui::clBtnFace);
    ui::TFont font; // Tahoma, 8 point, default character set
    SetFont(font);
    SetClientSize(346, 337);
    SetStayOnTop(true);
    SetPosition(ui::TPosition::poScreenCenter);
    // Must follow CreateControls: FormCreate applies the saved settings to controls that have to
    // exist by then.
    CreateControls();
    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::CreateControls()
{
    Label1 = Place<ui::TLabel>(this, id::Label1, 8, 6, 137, 13);

    EdStarnet = Place<ui::TEdit>(this, id::EdStarnet, 8, 21, 281, 21);
    EdStarnet->SetTabOrder(1);
    // Only EdStarnet and CBScale8bit carry AUTOSAVE_TAG in this form.
    EdStarnet->SetTag(AUTOSAVE_TAG);

    ButDir = Place<TXMButton>(this, id::ButDir, 294, 19, 43, 24);
    ButDir->SetTabOrder(2);
    ButDir->OnClick = [this](ui::TObject* sender) { ButDirClick(sender); };

    GauLog = Place<TMyGauge>(this, id::GauLog, 8, 50, 329, 22);
    GauLog->SetMaxValue(100);
    GauLog->SetProgress(0);
    Gauge = std::make_unique<GaugeProgress>(GauLog);

    MemoLog = Place<ui::TMemo>(this, id::MemoLog, 8, 80, 329, 217);
    MemoLog->SetReadOnly(true);
    MemoLog->SetScrollBars(ui::TScrollStyle::ssVertical);
    MemoLog->SetTabOrder(3);
    MemoLog->Lines().Add(msg::kOpening1);
    MemoLog->Lines().Add(msg::kOpening2);
    MemoLog->Lines().Add(msg::kOpening3);

    CBTestImage = Place<ui::TCheckBox>(this, id::CBTestImage, 171, 2, 117, 17);
    CBTestImage->SetTabOrder(4);
    CBTestImage->SetVisible(false);

    ButHelp = Place<TXMButton>(this, id::ButHelp, 8, 303, 79, 29);
    ButHelp->SetBitmapKind(TBitmapKind::bkHelp);
    ButHelp->SetTabOrder(5);
    ButHelp->OnClick = [this](ui::TObject* sender) { ButHelpClick(sender); };

    CBScale8bit = Place<ui::TCheckBox>(this, id::CBScale8bit, 164, 310, 88, 17);
    CBScale8bit->SetTabOrder(6);
    CBScale8bit->SetTag(AUTOSAVE_TAG);

    ButStart = Place<TXMButton>(this, id::ButStart, 256, 303, 82, 29);
    // Placed last but first in tab order and made active, so Start has the focus when the dialog
    // opens.
    ButStart->SetTabOrder(0);
    ButStart->OnClick = [this](ui::TObject* sender) { ButStartClick(sender); };
    SetActiveControl(ButStart);
}

void TForm1::StopTool()
{
    // A call while no tool runs leaves StopRequested as it is.
    if (!running_)
        return;
    StopRequested = true;
    os::StopStartedCommands();
}

void TForm1::Close()
{
    constexpr uint32_t kYesNoQuestion = 0x24; // MB_YESNO | MB_ICONQUESTION
    constexpr int32_t kIdYes = 6;
    // A No, or a close while nothing runs, leaves the tool as it is; the base Close runs in every
    // case.
    if (running_ && ShowMessageBox(msg::kStopCaption, msg::kStopQuestion, kYesNoQuestion) == kIdYes)
        StopTool();
    ui::TForm::Close();
}

void TForm1::ReleaseWaiting()
{
    StopTool();
}

void TForm1::FormCreate()
{
    const os::TempFolderQuery temp = QueryTempDirectory();
    // When this line is set, TempDir stays empty and no settings are loaded.
    TempProblem = TempFolderLine(temp);
    // A refused folder is not replaced by the host's working folder: the
    // settings would be read from (and written to) wherever that is.
    if (!TempProblem.empty())
        return;
    TempDir = temp.folder;
    // TempDir ends with a delimiter, so appending the file name gives a path inside the folder.
    Autosaver->LoadFromFile(TempDir + kSettingsFileName);
    Autosaver->ApplyToForm(*this);
}

// Saving is skipped when the folder field is empty or the temporary folder was refused; the
// settings file then keeps whatever it held.
void TForm1::FormDestroy()
{
    // Exactly empty: blanks count as a folder.
    if (EdStarnet->Text().empty() || !TempProblem.empty())
        return;
    // A control name that cannot be a key throws: then nothing is written,
    // and the throw must not leave the destructor this runs in.
    try {
        Autosaver->CollectFromForm(*this);
        Autosaver->SaveToFile(TempDir + kSettingsFileName);
    } catch (...) {
    }
}

} // namespace kv
