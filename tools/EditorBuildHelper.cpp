/*
 * Turns mouse input into a queue of moves and press animations and plays them on the selected
 * cursor image, one command at a time. Each Update first applies a changed angle, then reads the
 * pointer, which may add a command at the back, then advances the command at the front by one
 * frame's step. Pointer and playback code index Cursors directly, so Update stops before both when
 * the index is out of range. The text handlers change the settings that these steps read.
 */
#include "tools/EditorBuildHelper.h"

#include <cctype>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace orbit;

namespace {
// `from` moved toward `to` by at most `maxStep`, never past it.
Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
    const Vector3 d = to - from;
    const float distance = d.Magnitude();
    // Returning `to` itself makes the last step land exactly: from 0 to 2.5 with step 1 gives 1,
    // 2, 2.5. The zero test keeps a negative step from dividing by zero.
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + d * (maxStep / distance);
}
} // namespace

// Accepts optional spaces, one optional sign, digits and optional spaces, nothing else. `out` is
// written on success alone, so callers keep their old value after a failure.
bool EditorBuildHelper::ParseWholeNumber(const std::string& text, int& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // The cast is needed because isspace and isdigit are undefined for negative char values.
    while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        // One more than INT32_MAX passes here because "-2147483648" needs it; without the minus,
        // the range test below refuses it.
        if (value > static_cast<std::int64_t>(INT32_MAX) + 1) return false;
        ++i;
    }
    // No digits at all, as in "-" or blanks.
    if (i == digitsStart) return false;
    while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // Something is left over: "12abc" stops at the a, "0.7" at the point.
    if (i != n) return false;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

void EditorBuildHelper::Start() {
    CursorIndexChanged(CursorIndex);
    // Matched before the first comparison in Update, so the angle is not applied a second time.
    mCursorAngle = CursorAngle;
    SetCursor();
    if (EditorCanvas) EditorCanvas->worldCamera = Camera::main();
}

void EditorBuildHelper::Update() {
    // CursorAngle can be written directly, without a handler, and this comparison notices it.
    // SetCursor also puts the scale back to CursorScale, so a press animation under way continues
    // from there.
    if (CursorAngle != mCursorAngle) {
        mCursorAngle = CursorAngle;
        SetCursor();
    }
    // The queue is kept as it is and resumes once the index is valid again.
    if (!IsValidIndex(CursorIndex)) {
        HideAll();
        return;
    }
    // Read before playing, so a command added to an empty queue starts in the same frame.
    ReadPointer();
    PlayQueue();
}

void EditorBuildHelper::CursorIndexChanged(int val) {
    // Hides the cursor being left, which must happen before the index changes. The new one is not
    // shown here but at the next pointer action that calls ShowSelected.
    if (IsValidIndex(CursorIndex) && Cursors[CursorIndex])
        Cursors[CursorIndex]->gameObject().SetActive(false);
    CursorIndex = val;
}

void EditorBuildHelper::OnCursorAngleChanged(int val) {
    // Both are set, so the next Update sees no difference and does not repeat the work.
    CursorAngle = mCursorAngle = val;
    SetCursor();
}

void EditorBuildHelper::OnCursorAngleChanged(const std::string& val) {
    int parsed = 0;
    if (val.empty() || !ParseWholeNumber(val, parsed)) return;
    OnCursorAngleChanged(parsed);
}

void EditorBuildHelper::OnCursorScaleChanged(const std::string& val) {
    int parsed = 0;
    if (val.empty() || !ParseWholeNumber(val, parsed)) return;
    // Also the size a press animation returns to, since PlayQueue reads it afresh in each frame.
    CursorScale = static_cast<float>(parsed);
    SetCursor();
}

void EditorBuildHelper::OnCursorClickedScaleChanged(const std::string& val) {
    int parsed = 0;
    if (val.empty() || !ParseWholeNumber(val, parsed)) return;
    // Affects presses and releases queued from now on; queued commands carry their own target.
    CursorClickedScale = static_cast<float>(parsed);
}

void EditorBuildHelper::OnCursorClickedAnimationSpeedChanged(const std::string& val) {
    int parsed = 0;
    if (val.empty() || !ParseWholeNumber(val, parsed)) return;
    CursorClickAnimationSpeed = static_cast<float>(parsed);
}

void EditorBuildHelper::SetCursor() {
    for (Image* cursor : Cursors) {
        if (!cursor) continue;
        cursor->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, static_cast<float>(CursorAngle)));
        cursor->transform().SetLocalScale(Vector3::One() * CursorScale);
    }
}

bool EditorBuildHelper::IsValidIndex(int index) const {
    // An index in range may still lead to a null entry, which callers test for themselves.
    return index >= 0 && index < static_cast<int>(Cursors.size());
}

void EditorBuildHelper::HideAll() {
    for (Image* cursor : Cursors)
        if (cursor) cursor->gameObject().SetActive(false);
}

void EditorBuildHelper::ShowSelected() {
    // Hiding the others first leaves at most one cursor active. The index must already be valid.
    HideAll();
    if (Image* cursor = Cursors[CursorIndex]) cursor->gameObject().SetActive(true);
}

void EditorBuildHelper::ReadPointer() {
    const Vector3 pressedScale = Vector3::One() * CursorClickedScale;
    if (Input::GetMouseButtonDown(0)) {
        // A press adds an animation only after a move. With an animation already last, as after a
        // release, a second would play the same press twice.
        if (mCommands.empty() || mCommands.back().Type == Commands::ScaleAnimation) return;
        ShowSelected();
        mCommands.emplace_back(pressedScale, Commands::ScaleAnimation);
    } else if (Input::GetMouseButton(0)) {
        // A move is added for each held frame, even when the pointer stands still.
        ShowSelected();
        if (!EditorCanvas) return;
        RectTransform& rect = EditorCanvas->rectTransform();
        Vector2 local;
        // The pointer goes from screen to canvas-local and then to world coordinates, the space a
        // move's target is in. If it cannot be placed on the canvas, no move is queued.
        if (!RectTransform::ScreenPointToLocalPointInRectangle(rect, Input::mousePosition(),
                                                               EditorCanvas->worldCamera.Get(), local))
            return;
        mCommands.emplace_back(rect.transform().TransformPoint(Vector3(local.x, local.y, 0.0f)),
                               Commands::Move);
    } else if (Input::GetMouseButtonUp(0)) {
        ShowSelected();
        mCommands.emplace_back(pressedScale, Commands::ScaleAnimation);
    }
}

void EditorBuildHelper::PlayQueue() {
    if (mCommands.empty()) return;
    Image* cursor = Cursors[CursorIndex];
    if (!cursor) return;
    Transform& t = cursor->transform();
    // A reference into the queue, no longer valid after an erase, so each erase below is the last
    // thing done in its branch.
    Command& command = mCommands.front();
    const float dt = Time::deltaTime();
    if (command.Type == Commands::Move) {
        t.SetPosition(MoveTowards(t.position(), command.Target, MoveSpeed * dt));
        if (Vector3::Distance(t.position(), command.Target) < kReachDistance)
            mCommands.erase(mCommands.begin());
    } else if (!command.IsReached) {
        t.SetLocalScale(MoveTowards(t.localScale(), command.Target, CursorClickAnimationSpeed * dt));
        // The command stays at the front with the flag set, and the way back starts on the next
        // frame.
        if (Vector3::Distance(t.localScale(), command.Target) < kReachDistance) command.IsReached = true;
    } else {
        const Vector3 rest = Vector3::One() * CursorScale;
        t.SetLocalScale(MoveTowards(t.localScale(), rest, CursorClickAnimationSpeed * dt));
        if (Vector3::Distance(t.localScale(), rest) < kReachDistance) mCommands.erase(mCommands.begin());
    }
}
