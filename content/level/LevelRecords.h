#pragma once
// Scene data of the levels: three level designs and their records (template, camera pose, sky and
// the looks of the upgrade row), put into the level manager's list in id order.
//
//   id 1 "Meadow"    one one-sided system with plain rings
//   id 2 "Foundry"   two one-sided systems: full rings and pedals
//   id 3 "Carnival"  three systems: a swinging one with treadles, a ropeless wheel with wheel
//                    slots, and a one-sided one with plain rings
//
// Together they use every ring kind and reaction, both kinds of motion, the ropeless wheel and
// levels with more than one ball system.
#include <vector>

class LevelData;
class LevelManager;

// The records, in id order (record p has the id p + 1). They live for the run of the program.
const std::vector<const LevelData*>& LevelRecords();

// Gives the level manager its list of records.
void AddLevelRecords(LevelManager& levelManager);
