# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
HOST ?= 127.0.0.1
PORT ?= 8080

.PHONY: play test deps release debug bench fuzz clean web web-serve tune-published

deps:
	@scripts/install-deps.sh

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

play: release
	scripts/play.sh

# The browser build in build/web (emscripten; its twin with the test hooks, which the browser suite
# plays, in build/web-test), and a server for people to try it.
web: deps
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# The page on HOST:PORT with a collector beside it on 127.0.0.1 (scripts/web-serve.sh).
web-serve: web release
	HOST=$(HOST) PORT=$(PORT) scripts/web-serve.sh

# The native suites, then the browser suite against the web build (headless Chromium).
test: debug web
	ctest --preset debug
	node --test --test-concurrency=1 tests/web/browser.test.mjs

bench: release
	scripts/bench.sh

# The published economy, content/remote-config.json, from content/published-start.json (the
# switches the operator serves and the start prices): a search for the greedy bot first (cheap),
# then one for the player model's median from there. Level 1 aims a little above 5 minutes so that
# level 2 stays within 2.5 times level 1. `make test` plays the file (tests/content/economy).
PUBLISHED_KEYS = phase_prices,ball_coefficients,merge_coefficients,ring_coefficients,route_coefficients,income_coefficients
tune-published: release
	build/release/app/orbitmerge tune --start content/published-start.json --targets 1=5m20s,2=11m30s,3=24m \
	  --rising-targets --max-factor 6 --keys $(PUBLISHED_KEYS) --budget 300 --out build/published-greedy.json
	build/release/app/orbitmerge tune --start build/published-greedy.json --targets 1=5m10s,2=12m,3=24m \
	  --players 5 --rising-targets --max-factor 6 --keys $(PUBLISHED_KEYS) --budget 200 \
	  --out content/remote-config.json --report build/tune-published.html

# libFuzzer targets built with clang in build/fuzz, each run for FUZZ_SECONDS (default 30).
fuzz: deps
	scripts/fuzz.sh

clean:
	rm -rf build
