# The stages of ./dev test (docs/testing.md), which make runs side by side:
#   make -j -f tools/test_stages.mk [ALL=all]    from the top of the tree, into an
#                                                empty build/logs/
# Each step of a stage leaves build/logs/STAGE.STEP, on which the later steps wait;
# tools/stages.sh runs it with its output in build/logs/STAGE.log.

logs := build/logs
step = @sh tools/stages.sh step $@ $^ --
end = @sh tools/stages.sh end $@ $^
jobs := $(shell nproc)
export stages_began := $(shell date +%s)

# The builds after the main one, in the order they take their turns, the longest
# tests first.
builds := sanitize gcc-O0 clang-O0 gcc-O3 clang-O3 fuzz $(if $(ALL),tsan cross-i386 cross-aarch64)
stages := wasm test $(builds) $(if $(ALL),cross-batch)

report: $(stages:%=$(logs)/%.ended)
	@sh tools/stages.sh report $(stages)
.PHONY: report
# The steps' files are the record of the run: make must not remove them.
.SECONDARY:

# A preset's stage: configured, built, tested.
$(logs)/%.started:
	$(step) cmake --preset $* $(configure_options)
$(logs)/%.built: $(logs)/%.started
	$(step) cmake --build --preset $*
$(logs)/%.tested: $(logs)/%.built
	$(step) ctest --preset $* -j $(jobs) $(test_options)
$(logs)/%.ended: $(logs)/%.tested
	$(end)

# Two builds at a time, each on every core, so that one's last slow steps (a long
# compile, a link) overlap the other's and the compilers' memory stays within the
# machine's: each build waits for the end of the one two turns before it, whether it
# failed or not.
$(logs)/gcc-O0.built: | $(logs)/test.built
$(logs)/clang-O0.built: | $(logs)/sanitize.built
$(logs)/gcc-O3.built: | $(logs)/gcc-O0.built
$(logs)/clang-O3.built: | $(logs)/clang-O0.built
$(logs)/fuzz.built: | $(logs)/gcc-O3.built
$(logs)/tsan.built: | $(logs)/clang-O3.built
$(logs)/cross-i386.built: | $(logs)/fuzz.built
$(logs)/cross-aarch64.built: | $(logs)/tsan.built

# The main build; the web page's tests wait for the page.
$(logs)/test.started: configure_options := -DPARKANLEITUNG_WEB_TESTS=ON
$(logs)/test.tested: test_options := -LE '^web$$'
$(logs)/test.web-tested: $(logs)/test.tested $(logs)/wasm.built
	$(step) ctest --preset test -j $(jobs) -L '^web$$'
$(logs)/test.ended: $(logs)/test.web-tested

# The page, with GMP, MPFR and libcsv for wasm32 built once into build/wasm-deps/;
# its tests are the main build's.
$(logs)/wasm.libraries-built:
	$(step) sh src/web/build_deps.sh
$(logs)/wasm.started: $(logs)/wasm.libraries-built
$(logs)/wasm.ended: $(logs)/wasm.built
	$(end)

$(logs)/cross-batch.compared: $(logs)/test.built $(logs)/cross-i386.built $(logs)/cross-aarch64.built
	$(step) sh tests/cross/compare_batch.sh
$(logs)/cross-batch.ended: $(logs)/cross-batch.compared
	$(end)
