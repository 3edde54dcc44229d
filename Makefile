# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps release debug bench fuzz clean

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

test: debug
	ctest --preset debug

bench: release
	scripts/bench.sh

# libFuzzer targets built with clang in build/fuzz, each run for FUZZ_SECONDS (default 30).
fuzz: deps
	scripts/fuzz.sh

clean:
	rm -rf build
