# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
HOST ?= 127.0.0.1
PORT ?= 8080

.PHONY: play test deps release debug bench fuzz clean web web-serve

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

web-serve: web
	HOST=$(HOST) PORT=$(PORT) node web/serve.mjs build/web

# The native suites, then the browser suite against the web build (headless Chromium).
test: debug web
	ctest --preset debug
	node --test --test-concurrency=1 tests/web/browser.test.mjs

bench: release
	scripts/bench.sh

# libFuzzer targets built with clang in build/fuzz, each run for FUZZ_SECONDS (default 30).
fuzz: deps
	scripts/fuzz.sh

clean:
	rm -rf build
