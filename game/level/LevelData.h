#pragma once
// One level design: the template of the level (ball systems, rings, scenery), where the main camera
// stands, the sky it shows and the looks of the upgrade row. A data asset: the scene's level manager
// holds a list of them, the record at position p having the level id p + 1.
#include <string>

#include "engine/Color.h"
#include "engine/Prefab.h"
#include "engine/Vector3.h"
#include "game/level/LevelUIData.h"

class LevelData {
public:
    // The sky material: the main camera draws its background as a gradient between the two colours.
    struct SkyMaterial {
        std::string name;
        orbit::Color top = orbit::Color(0.42f, 0.62f, 0.90f);
        orbit::Color bottom = orbit::Color(0.85f, 0.91f, 0.98f);
    };

    std::string name;                             // asset name, for logs and tools
    const orbit::Prefab* levelTemplate = nullptr; // copied once per load
    orbit::Vector3 cameraPos;                     // main camera, world position until the framing moves it
    orbit::Vector3 cameraRot;                     // main camera, world Euler angles in degrees
    SkyMaterial skyBoxMat;                        // the sky of the main camera
    LevelUIData levelUIData;                      // looks of the upgrade row
};
