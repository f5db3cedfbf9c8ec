#!/usr/bin/env bash
# Screenshots of every menu scene, in Spanish and in English, in a window
# under Xvfb: OUT/es/<SCENE>.png and OUT/en/<SCENE>.png.
#   tools/menu_screenshots.sh [OUT] [WxH]     (default /tmp/menu_shots 1280x720)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=${1:-/tmp/menu_shots}
size=${2:-1280x720}
game="$root/build/rallycross"
[ -x "$game" ] || { echo "menu_screenshots: build first (bash scripts/play.sh or cmake --build build)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scenes=(ESCENA_INICIO ESCENA_IDIOMA ESCENA_PROMOCION MENU_PRINCIPAL ESCENA_PRESENTACION
        ESCENA_INTRODUCIR_NOMBRE_SESION ESCENA_SELECCION_COCHE ESCENA_SELECCION_CIRCUITOS ESCENA_PRECARGA
        ESCENA_INTERMEDIA_INTERSTICIAL ESCENA_RESULTADO_PRUEBA_RALLY_CROSS ESCENA_LISTADO_CLASIFICACION
        ESCENA_LOGROS_Y_ESTADISTICAS ESCENA_OPCIONES_CONTROL ESCENA_ALERTA_BORRAR_DATOS)
# English is the player's confirmed choice, made on the language screen itself.
printf 'time 0.5 begin 0 at BanderaIdioma_1\ntime 0.6 end 0\ntime 1.0 begin 0 at BotonMenuPrincipal\ntime 1.1 end 0\n' \
  > "$work/english.txt"
"$game" --headless --scene ESCENA_IDIOMA --store "$work/en.db" --script "$work/english.txt" \
  --until-scene MENU_PRINCIPAL --frames 600 > /dev/null 2>&1
for lang in es en; do
  mkdir -p "$out/$lang"
  for scene in "${scenes[@]}"; do
    dir="$work/$lang-$scene"
    mkdir -p "$dir"
    store="$dir/s.db"
    [ "$lang" = en ] && cp "$work/en.db" "$store"
    # Most screens are still at 1 s; the start-up notice waits for the player.
    (cd "$dir" && xvfb-run -a -s "-screen 0 ${size}x24" "$game" --scene "$scene" --store "$store" \
       --screen "$size" --screenshot-at 1.5 --frames 120 > log.txt 2>&1) || true
    if [ -f "$dir/shot-1.5.png" ]; then
      mv "$dir/shot-1.5.png" "$out/$lang/$scene.png"
    else
      echo "menu_screenshots: no picture of $scene ($lang): $(tail -3 "$dir/log.txt")" >&2
    fi
  done
done
ls "$out"/es "$out"/en | head -40
echo "menu_screenshots: pictures in $out"
