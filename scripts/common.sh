# What the scripts in this folder share. Sourcing it changes to the top of the repository.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

preset=${PRESET:-default}
build_dir=build
[[ $preset == default ]] || build_dir=build-$preset

# The web engine's sandbox refuses to start for root.
((EUID != 0)) || export QTWEBENGINE_DISABLE_SANDBOX=1

export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
# The GL driver is unloaded at exit; only the slow unwinder reaches past it to the libraries that are suppressed.
export ASAN_OPTIONS="fast_unwind_on_malloc=0:${ASAN_OPTIONS:-}"
# With that unwinder, llvmpipe's JIT deadlocks the first window that composes GL (it registers its unwind tables under
# the lock that the unwinder takes). Softpipe compiles nothing.
[[ $preset != asan ]] || export GALLIUM_DRIVER=${GALLIUM_DRIVER:-softpipe}
export TSAN_OPTIONS="suppressions=$PWD/tests/support/tsan.supp:${TSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"

say() {
    printf '==> %s\n' "$*" >&2
}

fail() {
    printf 'error: %s\n' "$*" >&2
    exit 1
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
    # The package tool's own words go to a log, which a failure names.
    local log=${TMPDIR:-/tmp}/velbor-install.log
    say "Installing ${#missing[@]} Debian packages (details in $log)"
    # Without --error-on=any an archive that cannot be reached still exits 0, and the install then fails on every
    # name as if it were wrong.
    if ! "${as_root[@]}" apt-get update --error-on=any >"$log" 2>&1; then
        local cause
        cause=$(grep '^E:' "$log" | head -n 2)
        fail "could not update the package lists, so nothing can be installed${cause:+:$'\n'$cause}"$'\n'"see $log"
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" \
        >>"$log" 2>&1 || fail "could not install: ${missing[*]}; see $log"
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
    local progress=()
    [[ -t 2 ]] || progress=(--quiet)
    ninja -C "$build_dir" "${progress[@]}" -k 10 "$@" >&2 || fail "the build failed"
}

# Prints what follows the given prefix in the names of the targets that have it.
targets_with_prefix() {
    ninja -C "$build_dir" -t targets all | sed -n "s|^$1\([^/:]*\): phony\$|\1|p" | grep -v '_autogen' | sort -u
}
