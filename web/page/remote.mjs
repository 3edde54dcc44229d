// remote-config.json beside this page, when there is one; the game reads it like the desktop's.
export function fetchRemoteConfig(Module) {
  Module.addRunDependency("orbit-remote-config");
  fetch("remote-config.json", { cache: "no-cache" })
    .then((r) => (r.ok ? r.text() : null))
    .catch(() => null)
    .then((text) => {
      if (text !== null) Module.FS.writeFile("/remote-config.json", text);
      Module.removeRunDependency("orbit-remote-config");
    });
}
