#!/usr/bin/env bash
# The published results page as a browser shows it. The real binary scores the sample club
# (every class, one throw-out) with `kelmorix score --format html`; the page must be strict
# HTML5 that stands alone (check_results_page.py, with Debian's html5lib), and headless Chromium
# must show it at 375 pixels wide (a phone) and at 1280 without the page growing wider than the
# window, with the standings tables and the charts drawn and no text running out of its box
# unless that box scrolls. A test-only copy of the page carries a script that measures this and
# writes its verdict into the page, which --dump-dom reads back. Screenshots of both widths are
# taken as well, so a layout that breaks Chromium's renderer fails here too.
# Arguments: the kelmorix binary, the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"
HERE="$(realpath "$(dirname "$0")")"
CLUB_TABLE="$HERE/../../tools/sample/club.txt"
CHROMIUM=/usr/bin/chromium
PYTHON=/usr/bin/python3  # Debian's, where python3-html5lib is installed

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[[ -x "$CHROMIUM" ]] || fail "$CHROMIUM is missing (scripts/test installs chromium)"
"$PYTHON" -c 'import html5lib' 2>/dev/null ||
  fail "$PYTHON has no html5lib (scripts/test installs python3-html5lib)"

dir=$(new_dir)
"$SAMPLECLUB" "$CLUB_TABLE" "$dir/club" >/dev/null || fail "the sample club could not be made"
# The first regatta of the club, whatever the table holds.
shopt -s nullglob nocaseglob
regattas=("$dir"/club/*.rac)
shopt -u nullglob nocaseglob
((${#regattas[@]} > 0)) || fail "the sample club has no regatta"
rac=$(basename "${regattas[0]}")
page="$dir/results.html"
(cd "$dir/club" && "$KELMORIX" score --regatta "${rac%.*}" --all --throwouts 1 --format html \
  --output "$page") || fail "kelmorix score --format html failed"
[[ -s "$page" ]] || fail "the page is empty"

"$PYTHON" "$HERE/check_results_page.py" "$page" || fail "the page is not a valid stand-alone page"

# The measuring copies: the page in a frame of each width (headless Chromium never makes its
# window narrower than 500 pixels, a frame can be), and a script that measures the page inside
# once it has loaded.
"$PYTHON" - "$page" "$dir" <<'PY'
import html
import sys
page = open(sys.argv[1], encoding="utf-8").read()
script = r"""<script>
function measure(frame) {
  var win = frame.contentWindow, doc = frame.contentDocument;
  var problems = [];
  var width = win.innerWidth;
  var root = doc.documentElement;
  if (root.scrollWidth > width) problems.push("the page is " + root.scrollWidth + " px wide");
  function sized(list, what) {
    if (list.length === 0) problems.push("no " + what);
    for (var i = 0; i < list.length; ++i) {
      var r = list[i].getBoundingClientRect();
      if (!(r.width > 0 && r.height > 0)) problems.push(what + " " + i + " has no size");
    }
  }
  sized(doc.querySelectorAll("section.standings table"), "standings table");
  sized(doc.querySelectorAll("section.race table"), "race table");
  sized(doc.querySelectorAll("section.standings svg"), "chart");
  var boxes = doc.querySelectorAll("th, td, h1, h2, h3, p, li, figcaption");
  for (var i = 0; i < boxes.length; ++i) {
    var box = boxes[i];
    if (box.scrollWidth <= box.clientWidth + 1) continue;
    var wrapper = box.closest(".scroll");
    if (wrapper && win.getComputedStyle(wrapper).overflowX === "auto") continue;
    problems.push("<" + box.tagName.toLowerCase() + "> \"" + box.textContent.slice(0, 30) +
                  "\" runs out of its box");
  }
  var wrappers = doc.querySelectorAll(".scroll");
  for (var i = 0; i < wrappers.length; ++i) {
    if (wrappers[i].getBoundingClientRect().right > width + 1)
      problems.push("a scrolling box reaches past the window");
  }
  var verdict = document.createElement("pre");
  verdict.id = "kx-verdict";
  verdict.textContent = (problems.length ? "FAIL " + problems.slice(0, 8).join("; ") : "OK") +
      " width=" + width;
  document.body.appendChild(verdict);
}
</script>
"""
for width in (375, 1280):
    probe = ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>probe</title>"
             "<style>body{margin:0}iframe{display:block;border:0}</style>" + script +
             "</head><body><iframe style=\"width:%dpx;height:1000px\" onload=\"measure(this)\" "
             "srcdoc=\"%s\"></iframe></body></html>\n" % (width, html.escape(page, quote=True)))
    open("%s/probe-%d.html" % (sys.argv[2], width), "w", encoding="utf-8").write(probe)
PY

chromium() {
  # A profile of its own, so parallel runs never share one; root needs --no-sandbox.
  timeout 40 "$CHROMIUM" --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
    --disable-extensions --disable-dev-shm-usage --user-data-dir="$dir/profile" "$@" 2>/dev/null
}

for width in 375 1280; do
  dom=$(chromium --window-size="$((width + 100)),1100" --virtual-time-budget=5000 --dump-dom \
    "file://$dir/probe-$width.html") || fail "chromium could not load the page at $width px"
  verdict=$(grep -o 'id="kx-verdict">[^<]*' <<<"$dom" | sed 's/^id="kx-verdict">//')
  [[ -n "$verdict" ]] || fail "at $width px the measuring script gave no verdict"
  [[ "$verdict" == "OK width=$width" ]] || fail "at $width px: $verdict"

  shot="$dir/page-$width.png"
  chromium --window-size="$width,1400" --screenshot="$shot" "file://$page" >/dev/null ||
    fail "chromium could not take a screenshot at $width px"
  [[ -s "$shot" ]] || fail "the screenshot at $width px is empty"
  echo "ok: $width px, $verdict"
done
echo "PASS"
