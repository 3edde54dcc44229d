#pragma once
// The recorders of the audio backend, the analytics sink and the haptics keep nothing in a real run. Every
// test program turns them on before its first test (Recorders.cpp), so tests can read what was played and
// sent; a test that plays as the real program does (the soak) turns them off again.
namespace support {

void SetRecorders(bool on);

} // namespace support
