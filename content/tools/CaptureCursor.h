#pragma once
// The capture cursor canvas for screen recordings: off unless the command line asks for it
// (--capture-cursor). Stable names: CaptureCursorCanvas, CaptureCursor0 (arrow), CaptureCursor1
// (hand), CaptureCursorPanel with CaptureCursorAngleInput, CaptureCursorScaleInput,
// CaptureCursorClickedScaleInput, CaptureCursorClickSpeedInput and CaptureCursorNextButton.
#include "engine/Scene.h"

class EditorBuildHelper;

// Asked for on the command line for the run of the program; read by the game scene's builder.
void SetCaptureCursorRequested(bool requested);
bool CaptureCursorRequested();

EditorBuildHelper* BuildCaptureCursorCanvas(orbit::Scene& scene);
