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
# switches and booster timings the operator serves, and the start prices). First levels 1 to 3,
# judged by the player model's median and the greedy bot alike (whichever is further from a
# target counts) with their waits; level 1 aims a little above 5 minutes so that level 2 stays
# within 2.5 times level 1. Then the target prices of levels 4 to 9 for the median player, each
# level about 1.35 times the one before: they replay the three layouts, so only their targets
# differ and their waits are not judged; level 7, on the first layout, needs a target at least
# level 6's and so takes longer. `make test` plays the file (tests/content/economy).
PUBLISHED_KEYS = phase_prices,ball_coefficients,merge_coefficients,ring_coefficients,route_coefficients,income_coefficients
PUBLISHED_LATER = 4=33m30s,5=46m30s,6=1h4m,7=2h6m,8=2h52m,9=3h55m
tune-published: release
	build/release/app/orbitmerge tune --start content/published-start.json --targets 1=5m20s,2=12m,3=24m30s \
	  --players 5 --also greedy --rising-targets --max-factor 5 --tolerance 0.07 --keys $(PUBLISHED_KEYS) \
	  --budget 300 --out build/published-early.json --report build/tune-published.html
	build/release/app/orbitmerge tune --start build/published-early.json --targets $(PUBLISHED_LATER) \
	  --players 3 --rising-targets --keys phase_prices --max-wait 10h --tolerance 0.04 --population 8 \
	  --budget 40 --out content/remote-config.json

# libFuzzer targets built with clang in build/fuzz, each run for FUZZ_SECONDS (default 30).
fuzz: deps
	scripts/fuzz.sh

clean:
	rm -rf build
