// The pictures of the page in docs/, made on request:
//   TAVREL_SCREENSHOTS=1 npx playwright test screenshots
import { test } from '@playwright/test';
import { join } from 'node:path';

const docs = join(new URL('.', import.meta.url).pathname, '../../docs');

test.skip(!process.env.TAVREL_SCREENSHOTS, 'pictures only on request');

async function shoot(page, file, expression, working = false) {
  await page.goto('/');
  await page.waitForSelector('html[data-ready="1"]');
  await page.fill('#expression', expression);
  await page.click('#build');
  await page.waitForSelector('#grid-rows .row');
  await page.locator('#grid').focus();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  if (working) {
    // The parts' columns and the selected row's working under the grid.
    await page.check('#parts');
    await page.locator('#grid').focus();
    await page.keyboard.press('Enter');
  }
  await page.mouse.move(0, 0);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: join(docs, file) });
}

test('desktop', async ({ page }) => {
  await page.setViewportSize({ width: 1100, height: 760 });
  await shoot(page, 'web-desktop.png', '(*A OR *B) -> *C AND NOT *Дом', true);
});

test.describe('phone', () => {
  test.use({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
  test('phone', async ({ page }) => {
    await shoot(page, 'web-phone.png', '(*A OR *B) -> *C');
  });
});
