# Tastevolo: the two commands are `make run` and `make test`.
BUILD   ?= build
RUNDIR  ?= run
JOBS    ?= $(shell nproc)
SF2     ?= /usr/share/sounds/sf2/FluidR3_GM.sf2
HEADLESS = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

.PHONY: run test sanitize setup setup-test program build rundir menu uninstall-menu screenshots bench bench-latency clean

# A build folder that CMake made in another place (the checkout was moved) cannot build any more:
# the targets that build make it anew.
forget_if_moved = made_in=$$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' $(1)/CMakeCache.txt 2>/dev/null); \
	if [ -n "$$made_in" ] && [ ! "$$made_in" -ef $(1) ]; then \
	  echo "$(1)/ was made in $$made_in: building anew"; rm -rf $(1); fi

# What building and playing need; the test tools come on top for test, sanitize, screenshots, bench.
setup:
	@tools/setup.sh run

setup-test:
	@tools/setup.sh run test

# The program alone: a build folder made here has no tests (BUILD_TESTING=OFF), so that playing
# needs no test tool; one that has them already builds the program target only.
program: setup
	@$(call forget_if_moved,$(BUILD))
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF; fi
	cmake --build $(BUILD) -j $(JOBS) --target tastevolo tastevolo_icons

# Everything: the program, the tests, the screenshot tool and the benchmarks.
build: setup-test
	@$(call forget_if_moved,$(BUILD))
	@if ! grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON; fi
	cmake --build $(BUILD) -j $(JOBS)

# The run folder holds the program and every file it reads by relative name.
# What the program writes there (langue.tvo, JOUEURS.MDB, the score files) is kept.
# Under sudo the run folder is the calling user's, so that the game started from the menu (as that
# user) reads and writes the same files as the one make starts.
rundir: program
	@mkdir -p $(RUNDIR)
	cp -f $(BUILD)/tastevolo $(RUNDIR)/tastevolo
	ln -sf $(SF2) $(RUNDIR)/piano.sgt
	cp -f docs/run/* $(RUNDIR)/ 2>/dev/null || true
	@if [ "$$(id -u)" -eq 0 ] && [ -n "$$SUDO_UID" ] && [ "$$SUDO_USER" != root ]; then \
	  chown -R -h "$$SUDO_UID:$$SUDO_GID" $(RUNDIR); fi

# The game's entry in the desktop's menu (and its icons) for the user who runs make, or who
# called sudo; uninstall-menu takes them away again.
menu: rundir
	@tools/menu.sh install $(RUNDIR) $(BUILD)/resources/icons

uninstall-menu:
	@tools/menu.sh uninstall

# The game runs as the user whose menu has it (under sudo, the user who called sudo).
run: menu
	cd $(RUNDIR) && "$(CURDIR)/tools/as-caller.sh" ./tastevolo

test: build
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS) --timeout 300

screenshots: build
	@mkdir -p $(BUILD)/screenshots
	$(HEADLESS) $(BUILD)/tools/screenshots/tastevolo_screenshots $(BUILD)/screenshots
	$(HEADLESS) $(BUILD)/resources/tv_gen_pictures --contact-sheets $(BUILD)/resources/pictures $(BUILD)/screenshots

# Every test again, in a build of its own with AddressSanitizer and UndefinedBehaviorSanitizer;
# the first report stops the process that made it (its test fails).  Leak detection is off: at
# exit it has to stop every thread of the process (the sound and MIDI libraries run their own),
# and on these machines that fails at random ("LeakSanitizer has encountered a fatal error"),
# failing tests that leaked nothing.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS  = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
SANITIZE_ENV    = ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:print_stacktrace=1 \
                  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

sanitize: setup-test
	@$(call forget_if_moved,$(SANITIZE_BUILD))
	@if ! grep -qs '^BUILD_TESTING:BOOL=ON' $(SANITIZE_BUILD)/CMakeCache.txt; then \
	  cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
	    -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)"; fi
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(HEADLESS) $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

# The memory tour first, in a process of its own, then the benchmarks.
bench: build
	$(HEADLESS) $(BUILD)/bench/tastevolo_tour $(SF2)
	$(HEADLESS) $(BUILD)/bench/tastevolo_bench

# The latency benchmark (bench/latency): MIDI note-on to sound and dropouts, on a JACK server, an
# Xvfb desktop and PulseAudio servers of its own (it needs jackd, pulseaudio,
# pulseaudio-module-jack, pulseaudio-utils and fluidsynth, which it does not install). Another
# build beside this one: make bench-latency OTHER=/path/to/tastevolo; more settings in
# BENCH_LATENCY_FLAGS (--help lists them).
OTHER ?=
BENCH_LATENCY_FLAGS ?=
bench-latency: build
	$(BUILD)/bench/latency/tastevolo_bench_latency $(if $(OTHER),--other $(OTHER)) $(BENCH_LATENCY_FLAGS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
