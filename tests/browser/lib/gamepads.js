// A gamepad for the page's tests: navigator.getGamepads stubbed (counting
// the page's calls in window.asked) from the next document on, and a pad
// of the standard layout plugged in at rest, or unplugged.
export function stubPads(page) {
  return page.evaluateOnNewDocument(() => {
    window.pads = [];
    window.asked = 0;
    navigator.getGamepads = () => {
      window.asked++;
      return window.pads;
    };
  });
}

export function plugIn(page) {
  return page.evaluate(() => {
    window.pad = {index: 0, connected: true, axes: [0, 0, 0, 0],
      buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
    window.pads = [window.pad];
    window.dispatchEvent(new Event('gamepadconnected'));
  });
}

export function unplug(page) {
  return page.evaluate(() => {
    window.pads = [];
    window.dispatchEvent(new Event('gamepaddisconnected'));
  });
}
