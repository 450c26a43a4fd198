#!/usr/bin/env bash
# The match soak: whole matches, computer against computer, for many seeds and several pairs of
# our clubs of different strengths; one row per match and a summary. Not a test: it says whether
# the figures look like football and whether every match kept the rules.
#
#   scripts/soak.sh [SEEDS] [HOME:AWAY ...]      (default: 100 seeds; four pairs, strong v weak,
#                                                 weak v strong, good v middling, even)
# Builds matchrun into $BUILD_DIR (default build) first, with every picture, sound and font a
# match loads: the slides, the keepers' saves and the fouls are judged on the sprite sheets'
# pixels, so a match without them has none of those; and a new crowd chant is drawn from the
# match's random numbers whenever none is playing, so without the sounds the same seed plays
# another match than the game's. Runs $JOBS matches at once (default 4).
# With $ENGINE_INI set, the matches play with that file's tunables in place of
# media/Inc/Engine.ini.
# The rows go to $BUILD_DIR/soak/rows.txt and the summary to $BUILD_DIR/soak/summary.txt, or into
# $SOAK_OUT when set.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
SEEDS=${1:-100}
shift || true
PAIRS=("$@")
[ ${#PAIRS[@]} -gt 0 ] || PAIRS=(1:32 31:2 19:11 3:4)
JOBS=${JOBS:-4} bash scripts/build.sh matchrun kv_sprite_sheets kv_sounds kv_match_fonts \
  kv_matchfx_images kv_stadium_images >/dev/null
OUT=${SOAK_OUT:-$BUILD/soak}
mkdir -p "$OUT"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

# One line per match to play: seed home away.
for pair in "${PAIRS[@]}"; do
  for ((s = 1; s <= SEEDS; s++)); do echo "$s ${pair%%:*} ${pair##*:}"; done
done >"$OUT/queue.txt"

# Each match in its own folder (the game writes its log and options beside it); a match that
# crashes or hangs still leaves a row.
play() {
  local seed=$1 home=$2 away=$3 dir="$OUT/runs/$2-$3-$1"
  mkdir -p "$dir"
  local ini=()
  [ -z "${ENGINE_INI:-}" ] || ini=(--ini "$ENGINE_INI")
  if (cd "$dir" && timeout 600 "$OLDPWD/$BUILD/src/drivers/matchrun" --full --null --check --soak \
      --every 0 --seed "$seed" --home "$home" --away "$away" "${ini[@]}" >out.txt 2>err.txt); then
    grep '^soak:' "$dir/out.txt" || echo "soak: seed $seed home $home away $away NOROW"
  else
    echo "soak: seed $seed home $home away $away FAILED: $(tail -n 1 "$dir/err.txt")"
  fi
  rm -rf "$dir"
}
export -f play
[ -z "${ENGINE_INI:-}" ] || ENGINE_INI=$(realpath "$ENGINE_INI")
export OUT BUILD ENGINE_INI
xargs -P "${JOBS:-4}" -L 1 bash -c 'play "$@"' _ <"$OUT/queue.txt" >"$OUT/rows.txt"

# Club strengths from our world.
awk -F'\t' 'NR > 1 && $1 != "//" { print $1, $4, $5 }' media/GameMedia/Data/Clubs.csv >"$OUT/clubs.txt"

awk '
  FNR == NR { tla[$1] = $2; str[$1] = $3; next }
  /FAILED|NOROW/ { failed++; print "failed: " $0; next }
  /^soak: broken:/ { broken++; if (broken <= 10) print "broken: " $0; next }
  /^soak: seed/ {
    for (i = 2; i < NF; i += 2) v[$i] = $(i + 1)
    n++
    split(v["score"], g, "-"); split(v["shots"], sh, "-"); split(v["ontarget"], ot, "-")
    split(v["saves"], sv, "-"); split(v["passes"], ps, "-"); split(v["fouls"], fo, "-")
    split(v["yellows"], ye, "-"); split(v["sentoff"], so, "-"); split(v["possession"], po, "-")
    split(v["corners"], co, "-"); split(v["throwins"], ti, "-"); split(v["penalties"], pe, "-")
    split(v["offsides"], of, "-"); split(v["goalkicks"], gk, "-")
    corners += co[1] + co[2]; throwins += ti[1] + ti[2]; pens += pe[1] + pe[2]; offs += of[1] + of[2]
    goalkicks += gk[1] + gk[2]
    if (co[1] + co[2] < 3) fewcorners++
    if (ti[1] + ti[2] < 8) fewthrows++
    if (ps[1] < 50) fewpasses++
    if (ps[2] < 50) fewpasses++
    if (ot[1] > sh[1] || ot[2] > sh[2]) overtarget++
    if (v["ended"] == "yes") ended++
    if (v["rules"] != "held") ruled++
    h = v["home"]; a = v["away"]; key = tla[h] " (" str[h] ") v " tla[a] " (" str[a] ")"
    goals = g[1] + g[2]; tg += goals; tg2 += goals * goals
    if (goals <= 6) upto6++
    if (goals > maxg) maxg = goals
    hist[goals > 7 ? 7 : goals]++
    pm[key]++; pg1[key] += g[1]; pg2[key] += g[2]
    if (g[1] > g[2]) pw[key]++; else if (g[1] == g[2]) pd[key]++; else pl[key]++
    if (str[h] != str[a]) {
      uneven++
      strongerhome = str[h] > str[a]
      if (g[1] == g[2]) sdraw++
      else if ((g[1] > g[2]) == strongerhome) swin++
      else sloss++
      spos += strongerhome ? po[1] : po[2]
    }
    netted += v["netted"]
    shots += sh[1] + sh[2]; ont += ot[1] + ot[2]; saves += sv[1] + sv[2]
    passes += ps[1] + ps[2]; fouls += fo[1] + fo[2]; yel += ye[1] + ye[2]; off += so[1] + so[2]
    if (sv[1] + sv[2] > 0) withsave++
    if (fo[1] + fo[2] > 0) withfoul++
    if (ye[1] + ye[2] + so[1] + so[2] > 0) withcard++
  }
  END {
    if (n == 0) { print "no matches played"; exit 1 }
    printf "matches %d, ended %d, rules broken in %d, failed runs %d\n", n, ended, ruled, failed + 0
    mean = tg / n
    printf "goals per match: mean %.2f, sd %.2f, max %d, 0 to 6 in %.0f%% of matches\n", mean, sqrt(tg2 / n - mean * mean), maxg, 100 * upto6 / n
    printf "goals histogram:"; for (i = 0; i <= 7; i++) printf " %s%d:%d", (i == 7 ? ">=" : ""), i, hist[i] + 0; print ""
    if (uneven) printf "stronger side: won %.0f%%, drew %.0f%%, lost %.0f%% of %d matches; its possession %.0f%%\n", 100 * swin / uneven, 100 * sdraw / uneven, 100 * sloss / uneven, uneven, spos / uneven
    printf "balls into a net: %.2f per match (the goals above are the scoreboard'"'"'s)\n", netted / n
    printf "per match: shots %.1f, on target %.1f, saves %.1f, passes %.1f, fouls %.1f, yellow cards %.2f, sent off %.2f\n", shots / n, ont / n, saves / n, passes / n, fouls / n, yel / n, off / n
    printf "matches with a save %.0f%%, with a foul %.0f%%, with a card %.0f%%\n", 100 * withsave / n, 100 * withfoul / n, 100 * withcard / n
    printf "per side and match: passes %.1f, corners %.1f, throw-ins %.1f, penalties %.2f, offsides %.2f\n", passes / (2 * n), corners / (2 * n), throwins / (2 * n), pens / (2 * n), offs / (2 * n)
    printf "per match: corners %.1f, throw-ins %.1f, goal kicks %.1f; penalties %d in %d matches\n", corners / n, throwins / n, goalkicks / n, pens, n
    printf "matches under 3 corners %d, under 8 throw-ins %d; sides under 50 passes %d of %d; matches with more on target than shots %d\n", fewcorners + 0, fewthrows + 0, fewpasses + 0, 2 * n, overtarget + 0
    if (uneven) printf "stronger side: wins per loss %.2f\n", sloss ? swin / sloss : swin
    printf "%-26s %5s %5s %5s %5s %7s\n", "pair (strength)", "games", "home", "draw", "away", "goals"
    for (k in pm) printf "%-26s %5d %5d %5d %5d %3.1f-%3.1f\n", k, pm[k], pw[k], pd[k], pl[k], pg1[k] / pm[k], pg2[k] / pm[k]
  }
' "$OUT/clubs.txt" "$OUT/rows.txt" | tee "$OUT/summary.txt"
