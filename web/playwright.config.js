// The page in Debian's Chromium, served from the build's site folder by
// Python's static server, as scripts/web serves it.
import { defineConfig } from '@playwright/test';

const port = Number(process.env.TAVREL_WEB_PORT || 8181);
const site = process.env.TAVREL_SITE || '../build-web/site';

export default defineConfig({
  testDir: 'tests',
  testMatch: '*.pw.js',
  timeout: 60_000,
  workers: 1,
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${port}/`,
    browserName: 'chromium',
    acceptDownloads: true,
    launchOptions: {
      executablePath: process.env.TAVREL_CHROMIUM || '/usr/bin/chromium',
      args: [
        '--no-sandbox',
        '--headless',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    },
  },
  webServer: {
    command: `python3 -m http.server ${port} --bind 127.0.0.1 --directory ${site}`,
    url: `http://127.0.0.1:${port}/`,
    reuseExistingServer: false,
    stdout: 'ignore',
    stderr: 'ignore',
  },
});
