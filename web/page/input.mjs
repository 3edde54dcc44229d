// The first finger drives the game's pointer; the browser's own touch gestures stay off the
// canvas (and so do the mouse events a browser makes up from touches). Web Audio may only start
// from a gesture (the end of a tap, a key): the game opens its sound at the first one.
export function listen(canvas, Module) {
  let finger = null;
  function touch(e) {
    if (e.target !== canvas) return;
    e.preventDefault();
    e.stopPropagation();
    if (!Module.calledRun) return;
    const box = canvas.getBoundingClientRect();
    for (const t of e.changedTouches) {
      let phase;
      if (e.type === "touchstart") {
        if (finger !== null) continue;
        finger = t.identifier;
        phase = 0;
      } else if (t.identifier !== finger) {
        continue;
      } else if (e.type === "touchmove") {
        phase = 1;
      } else {
        finger = null;
        phase = 2;
      }
      Module._orbit_web_touch(phase, t.clientX - box.left, t.clientY - box.top);
    }
  }
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
    window.addEventListener(type, touch, { capture: true, passive: false });

  let audioUnlocked = false;
  function unlockAudio() {
    if (audioUnlocked || !Module.calledRun) return;
    audioUnlocked = true;
    Module._orbit_web_unlock_audio();
  }
  for (const type of ["pointerup", "touchend", "keydown"]) window.addEventListener(type, unlockAudio, true);
}
