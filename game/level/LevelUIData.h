#pragma once
// The per-level looks of the upgrade row and the ball images of a level, held by its LevelData.
// Sprites are names the renderer knows.
#include <string>
#include <vector>

class LevelUIData {
public:
    std::string addBallSprite;            // icon of the add-ball button
    std::string mergeSprite;              // icon of the merge button
    std::string addRingSprite;            // icon of the add-ring button
    std::string addBallString;            // label of the add-ball button
    std::string mergeString;              // label of the merge button
    std::string addRingString;            // label of the add-ring button
    float addRingIconHeight = 0.0f;       // vertical anchored position given to the add-ring icon
    std::vector<std::string> ballSprites; // ball images of this level, entry i = ball level i + 1
};
