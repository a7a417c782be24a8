# Tastevolo: the two commands are `make run` and `make test`.
BUILD   ?= build
RUNDIR  ?= run
JOBS    ?= $(shell nproc)
SF2     ?= /usr/share/sounds/sf2/FluidR3_GM.sf2
HEADLESS = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
SANITIZE_BUILD ?= build-sanitize
# What installs the missing Debian packages, and CMake (a test puts stand-ins of its own here).
SETUP   ?= tools/setup.sh
CMAKE   ?= cmake
# A cd in a recipe goes where it says, whatever CDPATH the user has.
unexport CDPATH

.PHONY: run test sanitize setup setup-test program build rundir menu uninstall-menu screenshots bench bench-latency clean

# The Debian package lists (tools/packages-*.txt) that a goal needs.
packages_for = $(if $(filter setup-test build test sanitize screenshots bench bench-latency,$(1)),run test,$(if \
	$(filter setup program rundir menu run,$(1)),run))

# Under sudo (root, called by a user): the caller's name.
CALLER := $(shell [ "$$(id -u)" = 0 ] && [ -n "$$SUDO_USER" ] && [ "$$SUDO_USER" != root ] && printf '%s' "$$SUDO_USER")

ifneq ($(CALLER),)
# Under sudo only the Debian packages are installed as root. What an older make run as root left
# in the build and run folders is given back to the caller; then make runs again as the caller,
# with the caller's desktop session (tools/as-caller.sh), for everything else: the build, the run
# folder, the menu entry, the game and the tests. Root writes nothing else in the checkout.
$(or $(MAKECMDGOALS),setup):
	@tools/as-caller.sh sh -c 'test -w . || { echo "make: under sudo, make builds and plays as $$USER," \
	  "who may not write in $$PWD" >&2; exit 1; }'
	@$(if $(call packages_for,$@),$(SETUP) $(call packages_for,$@))
	@for folder in $(BUILD) $(SANITIZE_BUILD) $(RUNDIR); do tools/reclaim.sh "$$folder"; done
	@tools/as-caller.sh $(MAKE) --no-print-directory $@ SETUP=true
else

# A build folder that CMake made in another place (the checkout was moved) cannot build any more:
# the targets that build make it anew.
forget_if_moved = made_in=$$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' $(1)/CMakeCache.txt 2>/dev/null); \
	if [ -n "$$made_in" ] && [ ! "$$made_in" -ef $(1) ]; then \
	  echo "$(1)/ was made in $$made_in: building anew"; rm -rf $(1); fi

# What building and playing need; the test tools come on top for test, sanitize, screenshots, bench.
setup:
	@$(SETUP) run

setup-test:
	@$(SETUP) run test

# The program alone: a build folder made here has no tests (BUILD_TESTING=OFF), so that playing
# needs no test tool; one that has them already builds the program target only.
program: setup
	@tools/reclaim.sh $(BUILD)
	@$(call forget_if_moved,$(BUILD))
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  $(CMAKE) -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF; fi
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target tastevolo tastevolo_icons

# Everything: the program, the tests, the screenshot tool and the benchmarks.
build: setup-test
	@tools/reclaim.sh $(BUILD)
	@$(call forget_if_moved,$(BUILD))
	@if ! grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt; then \
	  $(CMAKE) -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON; fi
	$(CMAKE) --build $(BUILD) -j $(JOBS)

# The run folder holds the program and every file it reads by relative name.
# What the program writes there (langue.tvo, JOUEURS.MDB, the score files) is kept. A file laid
# out again is removed first, never written through: a link left in its place is replaced, not
# followed.
rundir: program
	@tools/reclaim.sh $(RUNDIR) keep
	@mkdir -p $(RUNDIR)
	cp --remove-destination $(BUILD)/tastevolo $(RUNDIR)/tastevolo
	ln -sfn $(SF2) $(RUNDIR)/piano.sgt
	cp --remove-destination docs/run/* $(RUNDIR)/

# The game's entry in the desktop's menu (and its icons) for the user who runs make;
# uninstall-menu takes them away again.
menu: rundir
	@tools/menu.sh install $(RUNDIR) $(BUILD)/resources/icons

uninstall-menu:
	@tools/menu.sh uninstall

run: menu
	cd $(RUNDIR) && ./tastevolo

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
SANITIZE_FLAGS  = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
SANITIZE_ENV    = ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:print_stacktrace=1 \
                  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

sanitize: setup-test
	@tools/reclaim.sh $(SANITIZE_BUILD)
	@$(call forget_if_moved,$(SANITIZE_BUILD))
	@if ! grep -qs '^BUILD_TESTING:BOOL=ON' $(SANITIZE_BUILD)/CMakeCache.txt; then \
	  $(CMAKE) -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
	    -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)"; fi
	$(SANITIZE_ENV) $(CMAKE) --build $(SANITIZE_BUILD) -j $(JOBS)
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
	@for folder in $(BUILD) $(SANITIZE_BUILD); do tools/reclaim.sh "$$folder"; done
	rm -rf $(BUILD) $(SANITIZE_BUILD)

endif
