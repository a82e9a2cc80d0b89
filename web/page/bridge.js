// The host bridge of the page: what the game's host calls reach in the
// browser (on a phone the Java host answers them). Each class path holds the
// static methods of that host class; a method missing here is one the game
// skips (it logs that once). Keep these quick: they run inside a frame.
(function () {
  'use strict';

  var ADVERT_SECONDS = 1.5;

  function log(text) { console.log('mirthwick host: ' + text); }

  // A stand-in advertisement: covers the page for a moment, then reports
  // back as finished (the page has no advertising network).
  function showAdvert(kind) {
    var advert = document.getElementById('advert');
    log(kind + ' started');
    if (advert) advert.style.display = 'flex';
    setTimeout(function () {
      if (advert) advert.style.display = 'none';
      log(kind + ' finished');
      var game = window.Module;
      if (game && typeof game.onAdvertFinished === 'function') game.onAdvertFinished(kind);
    }, ADVERT_SECONDS * 1000);
  }

  // Only web addresses open; anything else (javascript:, file:) is refused.
  function openInNewTab(url) {
    var address;
    try { address = new URL(url, location.href); } catch (e) { log('openUrl refused an address that is not one'); return; }
    if (address.protocol !== 'https:' && address.protocol !== 'http:') { log('openUrl refused a ' + address.protocol + ' address'); return; }
    window.open(address.href, '_blank', 'noopener');
    log('openUrl ' + address.href);
  }

  // One random id a browser keeps, in place of a device id.
  function deviceId() {
    var key = 'mirthwick-device-id';
    var id = null;
    try { id = localStorage.getItem(key); } catch (e) { /* storage off: a new id each visit */ }
    if (!id) {
      var bytes = new Uint8Array(16);
      crypto.getRandomValues(bytes);
      id = Array.prototype.map.call(bytes, function (b) { return (b + 256).toString(16).slice(1); }).join('');
      try { localStorage.setItem(key, id); } catch (e) { /* kept for this visit only */ }
    }
    return id;
  }

  function language() { return (navigator.language || 'en').split('-')[0]; }

  window.mirthwickHostBridge = {
    'com/quorvane/mirthwick/MyVellumorOL': {
      showBannerAd: function () { log('showBannerAd'); },
      hideBannerAd: function () { log('hideBannerAd'); },
      showAd: function () { showAdvert('showAd'); },
      showAwardAd: function () { showAdvert('showAwardAd'); },
      askAd: function () { log('askAd'); },
      openUrl: openInNewTab,
      getDeviceID: deviceId,
      getChannel: function () { return 'web'; },
      getVersion: function () { return '1.0'; },
      getNetworkState: function () { return navigator.onLine ? 1 : 0; },
      mobileexitgame: function () { return ''; }
    },
    'com/quorvane/DeviceUtil/AnalysisUtil': {
      getDeviceID: deviceId,
      getAndroidVersion: function () { return navigator.userAgent; },
      getPhoneModel: function () { return navigator.platform || ''; },
      getOperator: function () { return ''; },
      getAccess: function () { return navigator.onLine ? 'online' : 'offline'; },
      getCountry: function () { var parts = (navigator.language || '').split('-'); return parts[1] || ''; },
      getTimeZone: function () { return Intl.DateTimeFormat().resolvedOptions().timeZone || ''; },
      getLanguage: language,
      getIMSI: function () { return ''; },
      getChannelID: function () { return 'web'; },
      getChannelType: function () { return 'web'; },
      getDeviceIDType: function () { return 'browser'; },
      getPackageName: function () { return 'com.quorvane.mirthwick'; },
      getScreenResolution: function () {
        var ratio = window.devicePixelRatio || 1;
        return Math.round(screen.width * ratio) + 'x' + Math.round(screen.height * ratio);
      },
      getVersion: function () { return '1.0'; }
    }
  };
})();
