#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would, checks what it
# put in place, starts the installed application against the local service,
# and removes the package again. Needs root (or sudo) and a built local service.
#   tests/package/install_test.sh PACKAGE.deb LOCAL_SERVICE [MODELS]
# MODELS: the folder the package's hand models came from; when it holds them,
# the installed copy must too.
set -euo pipefail
package="$(realpath "$1")"
service_program="$(realpath "$2")"
models="${3:-}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-o DPkg::Lock::Timeout=600 -y -q)

fail() { echo "install test: $*" >&2; exit 1; }
scratch="$(mktemp -d)"
service=""
cleanup() {
  [ -n "$service" ] && kill "$service" 2>/dev/null
  "${sudo[@]}" apt-get "${apt_opts[@]}" remove vellora >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "install test: lintian"
lintian --fail-on error "$package"

echo "install test: installing $(basename "$package") ($(du -h "$package" | cut -f1))"
"${sudo[@]}" apt-get "${apt_opts[@]}" install --no-install-recommends "$package" >/dev/null
[ -x /usr/bin/vellora ] || fail "no /usr/bin/vellora"

echo "install test: the command line"
version="$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/vellora --version)"
[[ "$version" =~ ^Vellora\ [0-9]+\.[0-9]+\.[0-9]+\ \(build\ [0-9]+\)$ ]] || fail "version: $version"
env -u DISPLAY /usr/bin/vellora --help | grep -q -- "--paper-fixture" || fail "help"
set +e
env -u DISPLAY /usr/bin/vellora --no-such-option 2>/dev/null
code=$?
set -e
[ "$code" -eq 2 ] || fail "an unknown option exits $code, not 2"
man -w vellora >/dev/null || fail "no manual page"

echo "install test: desktop integration"
desktop-file-validate /usr/share/applications/app.vellora.Vellora.desktop
appstreamcli validate --no-net /usr/share/metainfo/app.vellora.Vellora.metainfo.xml
handler="$(XDG_DATA_DIRS=/usr/share xdg-mime query default x-scheme-handler/vellora)"
[ "$handler" = "app.vellora.Vellora.desktop" ] || fail "vellora: links open with '$handler'"
for size in 16x16 48x48 256x256 512x512 scalable; do
  ls /usr/share/icons/hicolor/$size/apps/app.vellora.Vellora.* >/dev/null || fail "no $size icon"
done
for file in palm_detection_lite.onnx hand_landmark_lite.onnx LICENSE-hand-models NOTICE-hand-models; do
  if [ -n "$models" ] && [ -f "$models/$file" ]; then
    cmp -s "$models/$file" "/usr/share/vellora/models/$file" || fail "hand model file $file"
  fi
done

echo "install test: the installed application against the local service"
"$service_program" --port 0 >"$scratch/service.log" 2>&1 &
service=$!
origin=""
for _ in $(seq 50); do
  origin="$(sed -n 's|^listening on \(http://[^/]*\)/.*|\1|p' "$scratch/service.log")"
  [ -n "$origin" ] && break
  sleep 0.1
done
[ -n "$origin" ] || fail "the local service did not start"
origin="${origin/127.0.0.1/localhost}"
# A terminal for its standard error, so its log lines show there too.
env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state" GTK_A11Y=none \
  timeout 60 xvfb-run -a script -qefc "/usr/bin/vellora --url $origin/app" "$scratch/run.log" \
  >/dev/null 2>&1 &
runner=$!
for _ in $(seq 600); do
  grep -q "first workspace" "$scratch/run.log" 2>/dev/null && break
  sleep 0.1
done
kill "$runner" 2>/dev/null || true
pkill -f "^/usr/bin/vellora --url $origin/app" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
grep -q "first workspace" "$scratch/run.log" || { cat "$scratch/run.log"; fail "no first snapshot"; }
echo "install test: passed"
