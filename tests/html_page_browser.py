"""Headless Chromium through Selenium for tests/html_page.py: starting it,
opening a page until it is drawn, and the requests the page made."""
import json
import os
import subprocess
import time
from pathlib import Path

SKIP = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
TOLERANCE = 0.51  # pixels: coordinates are written with two decimals


def start_browser(width=1400, height=900):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 f"--window-size={width},{height}", "--hide-scrollbars", "--force-device-scale-factor=1",
                 "--disable-background-networking", "--no-first-run", "--disable-extensions"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    # A page's own alert() would stop the driver; record it instead.
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "window.__alerts = []; window.alert = (m) => window.__alerts.push(String(m));"})
    driver.set_script_timeout(120)
    driver.set_page_load_timeout(300)
    return driver


def browser_missing():
    for path in (CHROMIUM, CHROMEDRIVER):
        if not os.access(path, os.X_OK):
            return f"{path} is not installed"
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed"
    return None


def run_mppdump(mppdump, args):
    return subprocess.run([mppdump, *args], capture_output=True, text=True)


# --- what the file holds, from its JSON --------------------------------------


def network_requests(driver, url):
    """URLs the page asked for beyond itself."""
    asked = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            requested = message["params"]["request"]["url"]
            if requested != url:
                asked.append(requested)
    return asked


def open_page(driver, path):
    url = Path(path).resolve().as_uri()
    driver.get_log("browser")
    driver.get_log("performance")
    began = time.monotonic()
    driver.get(url)
    loaded = time.monotonic() - began
    # Until two frames have been drawn after the load.
    driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
    painted = time.monotonic() - began
    return url, loaded, painted
