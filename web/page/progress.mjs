// The page's loading view: one bar from the first byte to the first frame that takes taps (what
// the first visit downloads, then the game's own loading screen, which stays under this view),
// and the reason when the game cannot start.
const loading = document.getElementById("loading");
const fill = document.getElementById("fill");
// Stamped by the build (web/package.py): what the first visit downloads besides this page.
const wasmBytes = Number("@WASM_BYTES@") || 1, dataBytes = Number("@DATA_BYTES@") || 1;
const DOWNLOAD_SHARE = 0.7; // of the bar; the game's loading screen fills the rest
let wasmReceived = 0, dataReceived = 0, gameLoaded = 0;

function show() {
  const bytes = Math.min(1, (wasmReceived + dataReceived) / (wasmBytes + dataBytes));
  const done = DOWNLOAD_SHARE * bytes + (1 - DOWNLOAD_SHARE) * gameLoaded;
  fill.style.transform = "scaleX(" + Math.max(0.02, done) + ")";
  loading.setAttribute("aria-valuenow", String(Math.round(done * 100)));
}

export function wasmArrived(bytes) { wasmReceived += bytes; show(); }
export function dataArrived(total) { dataReceived = total; show(); }
export function gameLoading(fraction) { gameLoaded = Math.min(1, Math.max(0, fraction)); show(); }

export function fail(text) {
  loading.classList.remove("done");
  loading.classList.add("failed");
  document.getElementById("message").textContent = text;
}

export function done() { loading.classList.add("done"); }

// The loading view as a card that asks the player one thing: `text`, and a button that runs `act`.
export function ask(text, button, act) {
  loading.classList.remove("done");
  loading.classList.add("asking");
  document.getElementById("message").textContent = text;
  const choice = document.getElementById("choice");
  choice.textContent = button;
  choice.hidden = false;
  choice.onclick = () => {
    choice.hidden = true;
    loading.classList.remove("asking");
    document.getElementById("message").textContent = "";
    act();
  };
}
