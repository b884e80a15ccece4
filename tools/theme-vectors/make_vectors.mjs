// Prints the dark, tonal-spot, standard-contrast colour schemes of a few seed colours as JSON,
// computed by the published reference implementation of the colour science. The output is the
// test vector file tests/velto_ui_theme/scheme_vectors.json.
//
// Usage (the package is installed in a scratch folder, never in this repository):
//   mkdir -p /tmp/mcu && cd /tmp/mcu && npm install @material/material-color-utilities
//   NODE_PATH=/tmp/mcu/node_modules node tools/theme-vectors/make_vectors.mjs \
//       > tests/velto_ui_theme/scheme_vectors.json
import fs from 'node:fs';
import path from 'node:path';
import { register } from 'node:module';

// The package's ES modules import each other without the ".js" ending, which Node's resolver
// refuses; a tiny resolve hook adds it.
const hook = `export async function resolve(spec, ctx, next) {
  try { return await next(spec, ctx); }
  catch (e) { if (spec.startsWith('.') && !spec.endsWith('.js')) return next(spec + '.js', ctx); throw e; }
}`;
register('data:text/javascript,' + encodeURIComponent(hook));

const mcuDir = path.join(process.env.NODE_PATH ?? '/tmp/mcu/node_modules', '@material/material-color-utilities');
const mcuVersion = JSON.parse(fs.readFileSync(path.join(mcuDir, 'package.json'), 'utf8')).version;
const mcu = await import(path.join(mcuDir, 'index.js'));
const { Hct, SchemeTonalSpot, MaterialDynamicColors } = mcu;

const seeds = [
  0xFFD81B60, // the accent of the app
  0xFF0000FF, // pure blue: the hue where the gamut is most lopsided
  0xFFFFFF00, // yellow: a light seed with a narrow chroma range
  0xFF808080, // grey: no hue at all
  0xFF050505, // near black
  0xFF4285F4,
  0xFF00FF00, // pure green
  0xFFFFFFFF, // white
  0xFF6750A4,
];

const roles = [
  'primary', 'onPrimary', 'primaryContainer', 'onPrimaryContainer',
  'secondary', 'onSecondary', 'secondaryContainer', 'onSecondaryContainer',
  'tertiary', 'onTertiary', 'tertiaryContainer', 'onTertiaryContainer',
  'error', 'onError', 'errorContainer', 'onErrorContainer',
  'background', 'onBackground',
  'surface', 'onSurface', 'surfaceVariant', 'onSurfaceVariant',
  'surfaceDim', 'surfaceBright', 'surfaceContainerLowest', 'surfaceContainerLow',
  'surfaceContainer', 'surfaceContainerHigh', 'surfaceContainerHighest',
  'outline', 'outlineVariant', 'inverseSurface', 'inverseOnSurface', 'inversePrimary',
  'scrim', 'shadow', 'surfaceTint',
];

const hex = (argb) => '0x' + (argb >>> 0).toString(16).toUpperCase().padStart(8, '0');

const out = { generator: '@material/material-color-utilities ' + mcuVersion,
              variant: 'tonalSpot', dark: true, contrast: 0.0, schemes: [] };
for (const seed of seeds) {
  const scheme = new SchemeTonalSpot(Hct.fromInt(seed), true, 0.0);
  const colors = {};
  for (const role of roles) {
    const dc = MaterialDynamicColors[role];
    colors[role] = hex(dc.getArgb(scheme));
  }
  out.schemes.push({ seed: hex(seed), roles: colors });
}
process.stdout.write(JSON.stringify(out, null, 2) + '\n');
