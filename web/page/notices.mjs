// Lines at the top of the page that tell the player what the game cannot do for them right now
// (no storage, a full disk); one per kind, each removed once it no longer holds.
const box = document.getElementById("notices");

export function show(kind, text) {
  let line = box.querySelector(`[data-kind="${kind}"]`);
  if (!line) {
    line = document.createElement("p");
    line.dataset.kind = kind;
    box.appendChild(line);
  }
  line.textContent = text;
}

export function hide(kind) {
  box.querySelector(`[data-kind="${kind}"]`)?.remove();
}
