# What the scripts in this folder share. Sourcing it changes to the top of the repository.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

preset=${PRESET:-default}
build_dir=build
[[ $preset == default ]] || build_dir=build-$preset

# The web engine's sandbox refuses to start for root.
((EUID != 0)) || export QTWEBENGINE_DISABLE_SANDBOX=1

export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
# Debian's libraries keep no frame pointers, so the fast unwinder stops in the first of them: only the slow one reaches
# the frames of a leak's stack that the suppressions name. Fuzzing takes the fast one, which runs twice as many inputs,
# and scripts/fuzz checks a leak that it finds again with the slow one.
[[ $preset == fuzz ]] || export ASAN_OPTIONS="fast_unwind_on_malloc=0:${ASAN_OPTIONS:-}"
# With that unwinder, llvmpipe's JIT deadlocks the first window that composes GL (it registers its unwind tables under
# the lock that the unwinder takes). Softpipe compiles nothing.
[[ $preset != asan ]] || export GALLIUM_DRIVER=${GALLIUM_DRIVER:-softpipe}
export TSAN_OPTIONS="suppressions=$PWD/tests/support/tsan.supp:${TSAN_OPTIONS:-}"
# The web engine draws with Mesa on a GPU thread of its own, where Mesa frees memory that it wrote on ours for Qt's GL
# contexts, under locks that the thread sanitizer cannot see. Without its GPU the engine composes its pages in
# software and makes no GL context.
[[ $preset != tsan ]] || export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu ${QTWEBENGINE_CHROMIUM_FLAGS:-}"
# Mesa's software rasteriser and its shader cache order the work of their threads through means of their own, which the
# sanitizer does not see, so that it took their ends for races. Under this preset they draw on the calling thread and
# keep no cache.
if [[ $preset == tsan ]]; then
    export LP_NUM_THREADS=${LP_NUM_THREADS:-0} MESA_SHADER_CACHE_DISABLE=${MESA_SHADER_CACHE_DISABLE:-true}
fi
# Qt's xcb plugin closes the descriptor of each shared-memory segment that it draws a window through, which libxcb
# received from the display: the sanitizer, which ignores that library's calls, saw it made and not closed, and takes a
# file of ours that then gets its number for a race with the window (tests/tsan). Under this preset Qt draws without
# shared memory.
[[ $preset != tsan ]] || export QT_XCB_NO_MITSHM=${QT_XCB_NO_MITSHM:-1}
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"

say() {
    printf '==> %s\n' "$*" >&2
}

fail() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Ends as a program that Ctrl+C stops does, with 128 + SIGINT.
stopped_by_user() {
    printf 'error: %s\n' "$*" >&2
    exit 130
}

install_packages() {
    command -v dpkg-query >/dev/null || fail "this is not Debian; install what scripts/packages.txt lists and use CMake"
    local missing as_root=()
    mapfile -t missing < <(comm -23 <(grep -Ev '^(#|$)' scripts/packages.txt | sort) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort))
    ((${#missing[@]} > 0)) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "sudo is missing; as root, run: apt-get install ${missing[*]}"
        as_root=(sudo)
    fi
    # The package tool's own words go to a log of this run's own, which a failure names: a log of one fixed name in the
    # shared temporary folder may belong to another user, who then gets none.
    local log packages=packages
    log=$(mktemp "${TMPDIR:-/tmp}/velbor-install.XXXXXX.log" 2>/dev/null) ||
        fail "cannot write the install log in ${TMPDIR:-/tmp}; set TMPDIR to a folder of your own"
    ((${#missing[@]} != 1)) || packages=package
    say "Updating the package lists to install ${#missing[@]} missing $packages of scripts/packages.txt (details in $log)"
    # Without --error-on=any an archive that cannot be reached still exits 0, and the install then fails on every
    # name as if it were wrong.
    if ! "${as_root[@]}" env LC_ALL=C apt-get update --error-on=any >"$log" 2>&1; then
        fail "could not update the package lists, so nothing can be installed$(apt_cause "$log")"$'\n'"see $log"
    fi
    # What the packages need comes with them, and on a new machine that is ten times as many as are named.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get install -y --no-install-recommends \
        -o APT::Status-Fd=1 "${missing[@]}" 2>&1 | apt_progress "${#missing[@]}" "$log" ||
        fail "could not install: ${missing[*]}$(apt_cause "$log")"$'\n'"see $log"
}

# The first error lines of an apt log, on lines of their own.
apt_cause() {
    local cause
    cause=$(grep '^E:' "$1" | head -n 2)
    [[ -z $cause ]] || printf ':\n%s' "$cause"
}

# Reads what apt-get install prints with its status on standard output: says how much it installs once apt has
# worked that out, then a line at each twentieth of the download and of the installation; apt's own words go to the log.
apt_progress() {
    awk -v named="$1" -v logfile="$2" '
        function say(text) { printf "==> %s\n", text > "/dev/stderr"; fflush("/dev/stderr") }
        function step(stage, percent) {
            if (!announced) return
            if (stage != last_stage) { last_stage = stage; last_step = -1 }
            if (int(percent / 5) > last_step) { last_step = int(percent / 5); say(stage ": " last_step * 5 " %") }
        }
        /^dlstatus:/ { split($0, f, ":"); step("Downloading", f[3]); next }
        /^pmstatus:/ { split($0, f, ":"); step("Unpacking and setting up", f[3]); next }
        /^(pmerror|pmconffile|media-change):/ { print >> logfile; next }
        { print >> logfile; fflush(logfile) }
        / upgraded, .* newly installed, / { count = $1 + $3 }
        /^Need to get / { download = $0; sub(/^Need to get /, "", download); sub(/ of archives\.$/, "", download)
                          sub(/\/.*/, "", download) }
        /^After this operation, / {
            disk = $0; sub(/^After this operation, /, "", disk)
            if (!sub(/ of additional disk space will be used\.$/, "", disk)) disk = "no more"
            announced = 1
            say("Installing " count (count == 1 ? " Debian package, " : " Debian packages, ") \
                (named == 1 ? "the missing one" : "the " named " missing ones") " and what they need: " \
                (download == "" ? "nothing" : download) " to download, " disk " of disk")
        }'
}

configure() {
    local werror=OFF
    [[ -z ${WERROR:-} ]] || werror=ON
    if [[ ! -f $build_dir/build.ninja ]] || ! grep -qx "VELBOR_WERROR:BOOL=$werror" "$build_dir/CMakeCache.txt"; then
        say "Configuring $build_dir/"
        cmake --preset "$preset" --log-level=WARNING -DVELBOR_WERROR=$werror >/dev/null || fail "configuring failed"
    fi
}

# Installs and configures as needed, and brings the build files up to date.
prepare() {
    install_packages
    configure
    ninja -C "$build_dir" --quiet build.ninja 2>&1 | sed "/^-- /d; /^ninja: [En]/d" >&2 || fail "configuring failed"
}

build() {
    say "Building $*"
    # Ctrl+C reaches ninja and this shell alike; ninja stops and exits 2, as it does for any failure, and the shell
    # goes on once it has. The trap tells the two apart.
    local stopped=0 status=0 previous
    previous=$(trap -p INT)
    trap 'stopped=1' INT
    if [[ -t 2 ]]; then
        ninja -C "$build_dir" -k 10 "$@" >&2 || status=$?
    else
        # In a log ninja would print a line for each of thousands of steps, or with --quiet nothing for half an hour.
        NINJA_STATUS='[velbor-step %f/%t] ' ninja -C "$build_dir" -k 10 "$@" 2>&1 | build_progress >&2 || status=$?
    fi
    eval "${previous:-trap - INT}"
    ((stopped == 0)) || stopped_by_user "the build was stopped"
    ((status == 0)) || fail "the build failed"
}

# Passes on what a build says but its step lines, of which it says a line at each tenth of the steps.
build_progress() {
    awk '
        /^\[velbor-step [0-9]+\/[0-9]+\] / {
            split(substr($2, 1, length($2) - 1), n, "/")
            if (n[2] > 0 && int(10 * n[1] / n[2]) > last) {
                last = int(10 * n[1] / n[2])
                printf "==> Built %d %% (%d of %d steps)\n", 10 * last, n[1], n[2]; fflush()
            }
            next
        }
        /^ninja: Entering directory/ { next }
        { print; fflush() }'
}

# Prints what follows the given prefix in the names of the targets that have it.
targets_with_prefix() {
    ninja -C "$build_dir" -t targets all | sed -n "s|^$1\([^/:]*\): phony\$|\1|p" | grep -v '_autogen' | sort -u
}
