// The page's loading view: one bar for what the first visit downloads, and the reason when the
// game cannot start.
const loading = document.getElementById("loading");
const fill = document.getElementById("fill");
// Stamped by the build (web/package.py): what the first visit downloads besides this page.
const wasmBytes = Number("@WASM_BYTES@") || 1, dataBytes = Number("@DATA_BYTES@") || 1;
let wasmReceived = 0, dataReceived = 0;

function show() {
  const done = Math.min(1, (wasmReceived + dataReceived) / (wasmBytes + dataBytes));
  fill.style.transform = "scaleX(" + Math.max(0.02, done) + ")";
  loading.setAttribute("aria-valuenow", String(Math.round(done * 100)));
}

export function wasmArrived(bytes) { wasmReceived += bytes; show(); }
export function dataArrived(total) { dataReceived = total; show(); }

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
