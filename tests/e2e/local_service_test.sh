#!/usr/bin/env bash
# Checks the local service over real HTTP with curl: the pages and assets it
# serves and their types, that nothing outside its folder can be reached,
# which methods it accepts, the foreign host, its command line, and that it
# stops on SIGINT and SIGTERM.
#   local_service_test.sh PATH/TO/vellora-local-service
set -uo pipefail

server=${1:?usage: local_service_test.sh PATH/TO/vellora-local-service}
data="$(cd "$(dirname "$0")/../../data/local-service" && pwd)"
work="$(mktemp -d)"
started=()
failures=0

cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# start NAME ARGS...: runs the server with --port 0 and sets pid and port from
# the one line it prints.
start() {
  local name=$1
  shift
  "$server" --port 0 "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  started+=("$pid")
  for _ in $(seq 200); do
    [ -s "$work/$name.out" ] && break
    sleep 0.05
  done
  local line
  line="$(head -n 1 "$work/$name.out")"
  if [[ ! "$line" =~ ^listening\ on\ http://127\.0\.0\.1:([0-9]+)/$ ]]; then
    echo "FAIL: $name printed '$line' on start" >&2
    cat "$work/$name.err" >&2
    exit 1
  fi
  port=${BASH_REMATCH[1]}
  [ "$port" -ne 0 ] || fail "$name reports port 0"
}

# fetch [CURL-ARGS...] URL: sets status, type and leaves the body in $work/body.
fetch() {
  local result
  result="$(curl -s --path-as-is -o "$work/body" -D "$work/headers" \
    -w '%{http_code} %{content_type}' "$@")"
  status=${result%% *}
  type=${result#* }
}

header() {
  grep -i "^$1:" "$work/headers" | head -n 1 | cut -d' ' -f2- | tr -d '\r'
}

# serves PATH FILE TYPE: GET PATH answers FILE (relative to the web
# application's folder) as TYPE, not to be cached.
serves() {
  fetch "http://127.0.0.1:$port$1"
  if [ "$status" != 200 ]; then
    fail "GET $1: status $status"
    return
  fi
  [ "$type" = "$3" ] || fail "GET $1: type '$type', expected '$3'"
  cmp -s "$work/body" "$data/$2" || fail "GET $1: body is not $2"
  [ "$(header Cache-Control)" = no-cache ] || fail "GET $1: Cache-Control '$(header Cache-Control)'"
}

# answers STATUS [CURL-ARGS...] PATH
answers() {
  local expected=$1
  shift
  local path="${*: -1}"
  local options=("${@:1:$#-1}")
  fetch "${options[@]}" "http://127.0.0.1:$port$path"
  [ "$status" = "$expected" ] || fail "${options[*]:-GET} $path: status $status, expected $expected"
}

html="text/html; charset=utf-8"

echo "# the web application"
start pages
pages_pid=$pid
serves / index.html "$html"
serves /app app.html "$html"
serves /app/ app.html "$html"
serves "/app?guest" app.html "$html"
serves "/app/lessons?guest" app.html "$html"
serves /app/lessons/lesson-1 app.html "$html"
serves /signin signin.html "$html"
serves "/signin?popup=1" signin.html "$html"
serves /signin/callback signin.html "$html"
serves /settings settings.html "$html"
serves /assets/app.js assets/app.js "text/javascript; charset=utf-8"
serves /assets/style.css assets/style.css "text/css; charset=utf-8"
serves /assets/logo.svg assets/logo.svg "image/svg+xml"
for path in /apple /application /signing /settings/ /settings/x /index.html /app.html \
  /foreign.html /assets /assets/ /assets/missing.js /ASSETS/app.js; do
  answers 404 "$path"
done
fetch "http://127.0.0.1:$port/nothing-here"
[ "$type" = "text/plain; charset=utf-8" ] && [ -s "$work/body" ] ||
  fail "a 404 should carry a short text body, got '$type'"

echo "# methods"
for method in POST PUT DELETE PATCH OPTIONS; do
  answers 405 -X "$method" /app
  [ "$(header Allow)" = "GET, HEAD" ] || fail "$method: Allow '$(header Allow)'"
done
head="$(curl -s -I -o /dev/null -D "$work/headers" -w '%{http_code} %{size_download}' \
  "http://127.0.0.1:$port/app")"
[ "$head" = "200 0" ] || fail "HEAD /app: status and body size '$head'"
[ "$(header Content-Length)" = "$(wc -c <"$data/app.html" | tr -d ' ')" ] ||
  fail "HEAD /app: Content-Length '$(header Content-Length)'"

echo "# content types and escapes, on a folder made for it"
site="$work/site"
mkdir -p "$site/assets/inner" "$work/outside"
echo "<p>home</p>" >"$site/index.html"
echo "<p>foreign</p>" >"$site/foreign.html"
echo "inside the root, above assets" >"$site/secret.txt"
echo "outside the root" >"$work/outside/secret.txt"
for f in a.png b.json c.jpg d.jpeg E.PNG f.bin inner/g.css "with space.js"; do
  echo "$f" >"$site/assets/$f"
done
ln -s "$work/outside/secret.txt" "$site/assets/link-out.txt"
ln -s "$work/outside" "$site/assets/dir-out"
ln -s ../secret.txt "$site/assets/link-up.txt"
ln -s inner/g.css "$site/assets/link-in.css"
start site --root "$site"
while read -r path expected; do
  fetch "http://127.0.0.1:$port$path"
  [ "$status $type" = "200 $expected" ] || fail "GET $path: '$status $type', expected '200 $expected'"
done <<'CASES'
/assets/a.png image/png
/assets/b.json application/json
/assets/c.jpg image/jpeg
/assets/d.jpeg image/jpeg
/assets/E.PNG image/png
/assets/f.bin application/octet-stream
/assets/inner/g.css text/css; charset=utf-8
/assets/%69nner/g.css text/css; charset=utf-8
/assets/with%20space.js text/javascript; charset=utf-8
/assets/link-in.css text/css; charset=utf-8
CASES
for path in \
  /assets/../secret.txt \
  /assets/../../outside/secret.txt \
  /assets/..%2fsecret.txt \
  /assets/..%2F..%2Foutside%2Fsecret.txt \
  /assets/%2e%2e/secret.txt \
  /assets/%2E%2E%2Fsecret.txt \
  /assets/.%2e/secret.txt \
  /assets/inner/..%2f..%2fsecret.txt \
  /assets/..%252fsecret.txt \
  /assets/%2f..%2fsecret.txt \
  /assets//etc/passwd \
  /assets/%2fetc%2fpasswd \
  /assets/..%2f..%2f..%2f..%2f..%2f..%2fetc/passwd \
  /assets/inner/ \
  /assets/a.png%00.js \
  /assets/link-out.txt \
  /assets/link-up.txt \
  /assets/dir-out/secret.txt \
  /%2e%2e/outside/secret.txt \
  /app%2f..%2f..%2fsecret.txt; do
  answers 404 "$path"
  if grep -qs -e "outside the root" -e "above assets" -e "root:" "$work/body"; then
    fail "$path leaked a file"
  fi
done

fetch "http://127.0.0.1:$port/assets/a%2"
[[ "$status" =~ ^40[04]$ ]] || fail "a broken escape: status $status"

echo "# the foreign host"
start foreign --root "$site" --foreign-host 127.0.0.2
foreign_pid=$pid
for path in / /app "/signin?popup=1" /assets/a.png /anything/at/all; do
  fetch "http://127.0.0.2:$port$path"
  [ "$status" = 200 ] && grep -q foreign "$work/body" ||
    fail "foreign host $path: $status, not the foreign page"
done
fetch -X POST "http://127.0.0.2:$port/"
[ "$status" = 405 ] || fail "foreign host POST: status $status"
fetch "http://127.0.0.1:$port/"
grep -q home "$work/body" || fail "127.0.0.1 should still serve the application"

echo "# command line"
refuses() {
  local expected=$1
  shift
  timeout 5 "$server" "$@" >"$work/refused.out" 2>"$work/refused.err"
  local code=$?
  [ "$code" = "$expected" ] || fail "'$*' exited $code, expected $expected"
  [ ! -s "$work/refused.out" ] || fail "'$*' printed a listening line"
}
refuses 2 --port 0 --foreign-host 10.1.2.3
refuses 2 --port 0 --foreign-host 127.0.0.1
refuses 2 --port 0 --foreign-host 0.0.0.0
refuses 2 --port 0 --foreign-host example.org
refuses 2 --port 70000
refuses 2 --port 12ab
refuses 2 --port
refuses 2 --listen 0.0.0.0
refuses 1 --port 0 --root "$work/outside"

echo "# stopping"
stops() {
  local signal=$1 pid=$2
  kill "-$signal" "$pid"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "still running 5 s after SIG$signal"
    return
  fi
  wait "$pid"
  local code=$?
  [ "$code" = 0 ] || fail "exited $code after SIG$signal"
}
stops TERM "$pages_pid"
stops INT "$foreign_pid"
curl -s -o /dev/null "http://127.0.0.1:$port/" && fail "still answering after SIGINT"

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "all checks passed"
