#pragma once
// A visible cursor for screen recordings. Each frame the pointer's state becomes queued commands
// (move to a point, a press animation), and the queue plays back at its own speeds, so the cursor
// glides behind the pointer and squashes briefly on presses and releases. Self-contained: it reads
// only the pointer, the frame time and the camera.
//
// The queue grows by one Move per held frame and drains one command step per frame: a long drag at
// a low MoveSpeed makes the lag grow without bound, as a recording tool may.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "tools/Command.h"

namespace orbit {
class Canvas;
class Image;
} // namespace orbit

class EditorBuildHelper : public orbit::Component {
public:
    static constexpr float kReachDistance = 0.01f;

    // Field                                     Default   Meaning
    orbit::Canvas* EditorCanvas = nullptr;  //        the canvas carrying the cursors
    std::vector<orbit::Image*> Cursors;     //        cursor pictures, children of EditorCanvas
    float MoveSpeed = 1.0f;                 // 1      world units per second of a Move
    int CursorIndex = -1;                   // -1     selected cursor (none)
    int CursorAngle = 0;                    // 0      degrees about the screen axis
    int mCursorAngle = 0;                   //        the angle last applied
    float CursorScale = 1.0f;               // 1      rest scale (uniform)
    float CursorClickAnimationSpeed = 1.0f; // 1      scale units per second of a press
    float CursorClickedScale = 0.7f;        // 0.7    uniform scale of a pressed cursor
    std::vector<Command> mCommands;         // empty  the queue

    void Start() override;
    void Update() override;

    void CursorIndexChanged(int val);
    void OnCursorAngleChanged(int val);
    // Text inputs of the capture panel: a whole number (optional sign, surrounding spaces); other
    // text is refused and leaves the field unchanged. Empty text does nothing.
    void OnCursorAngleChanged(const std::string& val);
    void OnCursorScaleChanged(const std::string& val);
    void OnCursorClickedScaleChanged(const std::string& val);
    void OnCursorClickedAnimationSpeedChanged(const std::string& val);
    void SetCursor();

    // Whole-number parse of the text inputs; false (out untouched) for anything else.
    static bool ParseWholeNumber(const std::string& text, int& out);

private:
    bool IsValidIndex(int index) const;
    void HideAll();
    void ShowSelected();
    void ReadPointer();
    void PlayQueue();
};
